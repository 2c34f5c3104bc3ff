/*
 * Keeps one flag and mirrors it in the check mark and the text colour. A tap can set the flag but
 * not clear it; clearing the other option of a pair is left to the selection callback.
 */
#include "flights/FutureFlightsSelectionView.h"

#include "platform/ui/Image.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

ui::Color chosenColor()
{
    return ui::Color::rgb255(163, 215, 214);
}

ui::Color otherColor()
{
    return ui::Color::rgb255(211, 211, 211);
}

} // namespace

FutureFlightsSelectionView::FutureFlightsSelectionView(ui::Rect frame)
    : ui::View(frame)
{
}

void FutureFlightsSelectionView::initialize()
{
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapped(); }));
    if (highlightImageView)
        highlightImageView->setImage(ui::Image::imageNamed("check"));
    // Brings the mark and the colour in line with the flag before the first tap.
    setHighlight(m_highlight);
}

void FutureFlightsSelectionView::tapped()
{
    if (m_highlight)
        return;
    // Set before the callback runs, so the callback already sees this option as chosen.
    setHighlight(true);
    if (m_selectionCallback)
        m_selectionCallback(*this);
}

void FutureFlightsSelectionView::setHighlight(bool highlight)
{
    m_highlight = highlight;
    if (highlightImageView)
        highlightImageView->setHidden(!highlight);
    if (titleLabel)
        titleLabel->setTextColor(highlight ? chosenColor() : otherColor());
}
