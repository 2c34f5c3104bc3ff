#pragma once
// The platform's search bar in the program's look: its own cancel button restyled after every
// change of its visibility (type 0: purple pictures, white title; type 1: mint title, no pictures),
// and for type 1 a 34-point field centred in the bar with an optional view at its right end, shown
// while the bar is idle and empty. Screens get it from their interface files, which set the type
// and then call awakeFromNib(). Main thread only.

#include "platform/ui/SearchBar.h"

#include <memory>

class CustomSearchBar : public ui::SearchBar {
public:
    using ui::SearchBar::SearchBar;

    // On phones, moves the search text 8 points to the right.
    void awakeFromNib();

    int customType() const { return m_customType; }
    void setCustomType(int type) { m_customType = type; }

    const std::shared_ptr<ui::View>& rightView() const { return m_rightView; }
    // The former right view leaves the bar; the new one is kept and added.
    void setRightView(std::shared_ptr<ui::View> view);

    using ui::SearchBar::setShowsCancelButton;
    void setShowsCancelButton(bool shows, bool animated) override;
    void layoutSubviews() override;

    static constexpr double FieldHeight = 34;

private:
    void restyleCancelButton();
    void applyTextFieldGeometry();

    int m_customType = 0;
    std::shared_ptr<ui::View> m_rightView;
    std::shared_ptr<ui::Button> m_customrCancelButton;
    std::shared_ptr<ui::TextField> m_textField;
};
