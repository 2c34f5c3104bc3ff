/*
 * Shows two texts side by side in two colours, as one centred pair. The interface-file constructor
 * connects the labels and colours them; after that, each text change runs updateLabels(), which
 * measures both texts and lays out the pair again. A press on the second text goes to the
 * delegate, if there is one.
 */
#include "core/BicolorTextView.h"

#include "core/CustomColor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"

BicolorTextView::BicolorTextView(ui::Rect frame)
    : ui::View(frame)
{
    foundation::logError("-[BicolorTextView initWithFrame:]", "Inomplemt implementation");
}

BicolorTextView::BicolorTextView(ui::Rect frame, FromInterfaceFile)
    : ui::View(frame)
{
    // The nib must be registered before it is loaded by name on the next line.
    registerBicolorTextViewNib();
    ui::Nib::load("BicolorTextView", this);
    if (m_subview)
        addSubview(m_subview);
    m_bicolorType = 1;
    m_firstTetxColor = ui::Color::whiteColor();
    m_secondTetxColor = CustomColor::customePurpleColor();
    if (m_firstLabel)
        m_firstLabel->setTextColor(m_firstTetxColor);
    if (m_secondLabel)
        m_secondLabel->setTextColor(m_secondTetxColor);
    updateLabels();
}

std::shared_ptr<BicolorTextView> BicolorTextView::fromInterfaceFile(ui::Rect frame)
{
    return std::shared_ptr<BicolorTextView>(new BicolorTextView(frame, FromInterfaceFile{}));
}

void BicolorTextView::setFirtsText(std::string text)
{
    // An unchanged text returns early and saves measuring and laying out again.
    if (text == m_firtsText)
        return;
    m_firtsText = std::move(text);
    updateLabels();
}

void BicolorTextView::setSecondText(std::string text)
{
    if (text == m_secondText)
        return;
    m_secondText = std::move(text);
    updateLabels();
}

void BicolorTextView::secondLabelButtonAction()
{
    if (m_delegate)
        m_delegate->pressedOnSecondLabel(this);
}

// The two texts touch with no gap, and the pair is centred (not rounded, so a pair wider than the
// view is cut off evenly at both ends).
void BicolorTextView::updateLabels()
{
    if (!m_subview || !m_firstLabel || !m_secondLabel)
        return;
    m_firstLabel->setText(m_firtsText);
    m_secondLabel->setText(m_secondText);
    double a = ui::TextMeasure::lineWidth(m_firtsText, m_firstLabel->font());
    double b = ui::TextMeasure::lineWidth(m_secondText, m_secondLabel->font());

    ui::Rect pair = m_subview->frame();
    pair.size.width = a + b;
    ui::Rect first = m_firstLabel->frame();
    first.size.width = a;
    m_firstLabel->setFrame(first);
    ui::Rect second = m_secondLabel->frame();
    // The labels are placed in the pair's own coordinates. With the first at x = 0 and widths 60
    // and 40, the second starts at 60 and the pair is 100 wide.
    second.origin.x = first.maxX();
    second.size.width = b;
    m_secondLabel->setFrame(second);
    // In a 200-point view that pair starts at (200 - 100) / 2 = 50; in an 80-point view it starts
    // at -10 and loses 10 points at each end.
    pair.origin.x = (bounds().width() - pair.width()) * 0.5;
    m_subview->setFrame(pair);
}
