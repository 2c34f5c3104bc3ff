/*
 * Lays the program's styling over the platform's search bar. Each change of the cancel button's
 * visibility restyles the button, and each layout pass applies the type 1 field geometry again.
 * Setting the type restyles nothing by itself, so it has to be set before the cancel button is
 * shown.
 */
#include "core/CustomSearchBar.h"

#include "core/CustomColor.h"
#include "core/Utils.h"
#include "platform/foundation/Log.h"

void CustomSearchBar::awakeFromNib()
{
    if (Utils::isiOS7() && !Utils::isIpad())
        setSearchTextPositionAdjustment({8, 0});
}

void CustomSearchBar::setRightView(std::shared_ptr<ui::View> view)
{
    if (m_rightView)
        m_rightView->removeFromSuperview();
    m_rightView = std::move(view);
    // Null just removes the former view. A new view is given its place only by the type 1
    // geometry; for type 0 it keeps the frame it came with.
    if (m_rightView)
        addSubview(m_rightView);
}

void CustomSearchBar::setShowsCancelButton(bool shows, bool animated)
{
    // The base goes first, because the restyling looks up the button as it stands after the
    // change.
    ui::SearchBar::setShowsCancelButton(shows, animated);
    restyleCancelButton();
}

void CustomSearchBar::layoutSubviews()
{
    // The base layout runs first so that the geometry set below has the last word on the field's
    // frame.
    ui::SearchBar::layoutSubviews();
    if (m_customType == 1)
        applyTextFieldGeometry();
    setClipsToBounds(false);
}

void CustomSearchBar::restyleCancelButton()
{
    // Dropped before the lookup, so no former button is kept when none is found.
    m_customrCancelButton.reset();
    m_textField = searchField();
    auto button = cancelButton();
    if (!button) {
        foundation::logError2("-[CustomSearchBar setShowsCancelButton:]",
                              "_customrCancelButton == nil || [_customrCancelButton isKindOfClass:[UIButton class]] == NO");
        return;
    }
    m_customrCancelButton = button;
    if (m_customType == 1) {
        button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Light", 15));
        button->setBackgroundImage(nullptr, ui::ControlStateNormal);
        button->setBackgroundImage(nullptr, ui::ControlStateHighlighted);
        button->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    } else {
        if (Utils::isiOS7())
            button->titleLabel()->setFont(ui::Font::fontWithName("HelveticaNeue", 14));
        button->setBackgroundImage(ui::Image::imageNamed("purpleBackground"), ui::ControlStateNormal);
        button->setBackgroundImage(ui::Image::imageNamed("selectedItemBackground"), ui::ControlStateHighlighted);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    }
    if (m_textField && m_customType == 1)
        applyTextFieldGeometry();
}

// The field keeps its left edge and width; the right view sits at the field's right end and shows
// only while the bar is idle and empty.
void CustomSearchBar::applyTextFieldGeometry()
{
    auto field = searchField();
    if (!field)
        return;
    ui::Rect frame = field->frame();
    double barHeight = bounds().height();
    // In a 44-point bar the field starts at y = (44 - 34) / 2 = 5. A bar lower than 34 points
    // gives a negative y, and the field sticks out equally above and below.
    field->setFrame({frame.x(), (barHeight - FieldHeight) / 2, frame.width(), FieldHeight});
    if (m_rightView) {
        double width = m_rightView->frame().width();
        m_rightView->setFrame({frame.width() - width, 0, width, barHeight});
        // Worked out only during this pass, so a change of text takes effect at the next one.
        m_rightView->setHidden(showsCancelButton() || !field->text().empty());
    }
}
