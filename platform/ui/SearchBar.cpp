/*
 * Builds a search bar from a text field over a background picture, and passes what happens in them
 * to one delegate. The bar is itself the field's delegate: it answers the field's questions by
 * asking its own delegate, with the bar as sender, while edits and button taps arrive through
 * control targets. The optional buttons are made on first show and then kept, so hiding one
 * changes only layout or the field's right view. The layout code alone decides where field and
 * cancel button go.
 */
#include "platform/ui/SearchBar.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GraphicsContext.h"

namespace ui {

SearchBar::SearchBar(Rect frame)
    : View(frame)
{
    setBackgroundColor(Color::white(0.79, 1));
    m_background = addSubview(std::make_shared<ImageView>(bounds()));
    // Layout never sets this frame again; the mask alone makes the picture follow the bar's size.
    m_background->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    m_searchField = addSubview(std::make_shared<TextField>());
    m_searchField->setBorderStyle(TextBorderStyle::RoundedRect);
    m_searchField->setBackgroundColor(Color::whiteColor());
    m_searchField->setClearButtonMode(TextFieldViewMode::WhileEditing);
    m_searchField->setReturnKeyType(ReturnKeyType::Search);
    m_searchField->setFont(Font::systemFontOfSize(14));
    m_searchFieldDelegation = foundation::ScopedDelegation(m_searchField, static_cast<TextFieldDelegate*>(this), &TextField::setDelegate);
    // The delegate is read at each edit, so it may be set, changed or cleared after construction.
    m_targets.push_back(Control::addScopedTarget(m_searchField, this, [this](Control&) {
        if (m_delegate)
            m_delegate->searchBar(this, m_searchField->text());
    }, ControlEventEditingChanged));
    setNeedsLayout();
}

void SearchBar::makeCancelButton()
{
    // Only the size counts here: layout replaces the origin but keeps the width. Call this just
    // once, since each call adds another subview and target.
    m_cancelButton = addSubview(std::make_shared<Button>(Rect{0, 0, 60, FieldHeight}));
    m_cancelButton->setTitle(foundation::localizedString("cancel"), ControlStateNormal);
    m_cancelButton->setTitleColor(Color::rgb255(0, 122, 255), ControlStateNormal);
    m_cancelButton->titleLabel()->setFont(Font::systemFontOfSize(15));
    m_targets.push_back(Control::addScopedTarget(m_cancelButton, this, [this](Control&) {
        if (m_delegate)
            m_delegate->searchBarCancelButtonClicked(this);
    }, ControlEventTouchUpInside));
}

void SearchBar::setShowsCancelButton(bool shows, bool animated)
{
    if (shows && !m_cancelButton)
        makeCancelButton();
    m_showsCancelButton = shows;
    // Layout runs directly inside the block so that the new frames and alpha are set there;
    // setNeedsLayout would leave them until later.
    if (animated)
        Animation::animate(0.25, [this] { layoutSubviews(); });
    else
        setNeedsLayout();
}

void SearchBar::setShowsSearchResultsButton(bool shows)
{
    if (shows && !m_searchResultsButton) {
        // Three grey lines: the list of earlier results.
        auto picture = Image::drawn({16, 12}, 2, [](GraphicsContext& context) {
            context.setStrokeColor(Color::white(0.55, 1));
            context.setLineWidth(2);
            // Each line is 2 thick, so the three cover 0 to 2, 5 to 7 and 10 to 12, just filling
            // the height of 12.
            for (double y : {1.0, 6.0, 11.0})
                context.strokeLine({0, y}, {16, y});
        });
        m_searchResultsButton = std::make_shared<Button>(Rect{0, 0, 28, FieldHeight});
        m_searchResultsButton->setImage(picture, ControlStateNormal);
        m_targets.push_back(Control::addScopedTarget(m_searchResultsButton, this, [this](Control&) {
            if (m_delegate)
                m_delegate->searchBarResultsListButtonClicked(this);
        }, ControlEventTouchUpInside));
    }
    m_showsSearchResultsButton = shows;
    // Hiding a button that was never shown leaves the field's right view alone.
    if (!m_searchResultsButton)
        return;
    m_searchField->setRightView(shows ? m_searchResultsButton : nullptr);
    m_searchField->setRightViewMode(TextFieldViewMode::Always);
}

void SearchBar::setSearchTextPositionAdjustment(Offset offset)
{
    m_searchTextPositionAdjustment = offset;
    if (offset.horizontal > 0) {
        // An empty view as wide as the shift pushes the text right; a shift of zero or less
        // removes it.
        m_searchField->setLeftView(std::make_shared<View>(Rect{0, 0, offset.horizontal, FieldHeight}));
        m_searchField->setLeftViewMode(TextFieldViewMode::Always);
    } else {
        m_searchField->setLeftView(nullptr);
    }
}

void SearchBar::layoutSubviews()
{
    Rect b = bounds();
    // In a bar 320 wide, a shown 60-point cancel button starts at 252 and the field runs from 8 to
    // 248; hidden, the field reaches 312.
    double right = b.maxX() - Margin;
    if (m_cancelButton) {
        Rect cancel = m_cancelButton->frame();
        if (m_showsCancelButton) {
            cancel.origin = {right - cancel.width(), b.midY() - cancel.height() / 2};
            right = cancel.minX() - Margin / 2;
        } else {
            // Hidden, the button waits just past the right edge, so an animated show slides it in
            // from there.
            cancel.origin = {b.maxX(), b.midY() - cancel.height() / 2};
        }
        m_cancelButton->setFrame(cancel);
        m_cancelButton->setAlpha(m_showsCancelButton ? 1 : 0);
    }
    // In a very narrow bar the cancel button can leave less than nothing for the field; its width
    // then stops at zero.
    m_searchField->setFrame({b.minX() + Margin, b.midY() - FieldHeight / 2,
                             std::max(0.0, right - b.minX() - Margin), FieldHeight});
}

bool SearchBar::textFieldShouldBeginEditing(TextField*)
{
    // Without a delegate, editing is allowed.
    return !m_delegate || m_delegate->searchBarShouldBeginEditing(this);
}

void SearchBar::textFieldDidBeginEditing(TextField*)
{
    if (m_delegate)
        m_delegate->searchBarTextDidBeginEditing(this);
}

bool SearchBar::textFieldShouldEndEditing(TextField*)
{
    return !m_delegate || m_delegate->searchBarShouldEndEditing(this);
}

void SearchBar::textFieldDidEndEditing(TextField*)
{
    if (m_delegate)
        m_delegate->searchBarTextDidEndEditing(this);
}

bool SearchBar::textField(TextField*, Range range, const std::string& replacementString)
{
    return !m_delegate || m_delegate->searchBar(this, range, replacementString);
}

bool SearchBar::textFieldShouldReturn(TextField*)
{
    if (m_delegate)
        m_delegate->searchBarSearchButtonClicked(this);
    return true;
}

} // namespace ui
