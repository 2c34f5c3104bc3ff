#pragma once
// A search bar: a background picture, a search field and, while shown, a cancel button at the right
// end, all direct subviews of the bar (so look-and-feel code can find and restyle them). The cancel
// button is made the first time it is shown; the results-list button, likewise made on first
// show, sits at the right end inside the field. Main thread only.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// A shift in points, as the platform's offset.
struct Offset {
    double horizontal = 0;
    double vertical = 0;
    bool operator==(const Offset&) const = default;
};

class SearchBar : public View, private TextFieldDelegate {
public:
    explicit SearchBar(Rect frame = {0, 0, 320, 44});

    std::string text() const { return m_searchField->text(); }
    void setText(std::string text) { m_searchField->setText(std::move(text)); }
    std::string placeholder() const { return m_searchField->placeholder(); }
    void setPlaceholder(std::string placeholder) { m_searchField->setPlaceholder(std::move(placeholder)); }

    // Not owned; whoever sets it clears it before going away.
    SearchBarDelegate* delegate() const { return m_delegate; }
    void setDelegate(SearchBarDelegate* delegate) { m_delegate = delegate; }

    bool showsCancelButton() const { return m_showsCancelButton; }
    virtual void setShowsCancelButton(bool shows) { setShowsCancelButton(shows, false); }
    virtual void setShowsCancelButton(bool shows, bool animated);

    bool showsSearchResultsButton() const { return m_showsSearchResultsButton; }
    void setShowsSearchResultsButton(bool shows);
    // nullptr until the button is first shown.
    const std::shared_ptr<Button>& searchResultsButton() const { return m_searchResultsButton; }

    // Moves the search text within the field to the right by a positive horizontal shift.
    Offset searchTextPositionAdjustment() const { return m_searchTextPositionAdjustment; }
    void setSearchTextPositionAdjustment(Offset offset);

    const std::shared_ptr<Image>& backgroundImage() const { return m_background->image(); }
    void setBackgroundImage(std::shared_ptr<Image> image) { m_background->setImage(std::move(image)); }

    const std::shared_ptr<TextField>& searchField() const { return m_searchField; }
    // nullptr until the button is first shown.
    const std::shared_ptr<Button>& cancelButton() const { return m_cancelButton; }

    void layoutSubviews() override;

    static constexpr double FieldHeight = 28;
    static constexpr double Margin = 8;

private:
    bool textFieldShouldBeginEditing(TextField* textField) override;
    void textFieldDidBeginEditing(TextField* textField) override;
    bool textFieldShouldEndEditing(TextField* textField) override;
    void textFieldDidEndEditing(TextField* textField) override;
    bool textField(TextField* textField, Range range, const std::string& replacementString) override;
    bool textFieldShouldReturn(TextField* textField) override;
    void makeCancelButton();

    std::shared_ptr<ImageView> m_background;
    std::shared_ptr<TextField> m_searchField;
    std::shared_ptr<Button> m_cancelButton;
    std::shared_ptr<Button> m_searchResultsButton;
    SearchBarDelegate* m_delegate = nullptr;
    bool m_showsCancelButton = false;
    bool m_showsSearchResultsButton = false;
    Offset m_searchTextPositionAdjustment;
    foundation::ScopedDelegation m_searchFieldDelegation;
    std::vector<foundation::ScopedDelegation> m_targets;
};

} // namespace ui
