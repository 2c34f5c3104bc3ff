/*
 * Runs a search bar whose text field and cancel button share one width, and passes the field's
 * editing events on to the delegate. Opening can start from toggleSearch or from a tap in the
 * field, and each of the two leads to the other, so two flags break the circle: m_isAnimating
 * drops a second toggle, and m_fieldIsChangingFocus stops a toggle from moving the focus that the
 * field is already moving. The interface file must have supplied the container, the text field's
 * container and the cancel button, or toggling does nothing.
 */
#include "core/NewCustomSearchBar.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"

#include <utility>

namespace {

constexpr double ToggleDuration = 0.3;

// Sets a flag for the length of a scope.
class FlagScope {
public:
    // The old value is kept and put back, so an inner scope that ends does not clear the flag for
    // the outer one.
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(std::exchange(flag, true)) {}
    ~FlagScope() { m_flag = m_old; }

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

NewCustomSearchBar::NewCustomSearchBar(ui::Rect frame)
    : ui::View(frame)
{
    initialize();
}

void NewCustomSearchBar::initialize()
{
    // The builder has to be registered before the load that looks it up by name; loading then
    // fills the outlets through their setters.
    registerNewCustomSearchBarNib();
    ui::Nib::load("NewCustomSearchBar", this);
    if (!m_containerView || !m_textFieldContainerView || !m_cancelButton)
        return;

    m_containerView->setFrame(bounds().inset({2, 8, 2, 8}));
    m_containerView->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleWidth
                                         | ui::AutoresizingFlexibleRightMargin | ui::AutoresizingFlexibleTopMargin
                                         | ui::AutoresizingFlexibleHeight | ui::AutoresizingFlexibleBottomMargin);
    addSubview(m_containerView);

    m_cancelButton->setTitle(foundation::localizedString("cancel"), ui::ControlStateNormal);
    ui::Rect cancel = m_cancelButton->frame();
    // Closed position: the button starts where the container's width ends and is transparent,
    // while the field's container takes the full width.
    cancel.origin.x = m_containerView->frame().width();
    m_cancelButton->setFrame(cancel);
    m_cancelButton->setAlpha(0);

    m_textFieldContainerView->setFrame({{0, 0}, m_containerView->frame().size});
}

void NewCustomSearchBar::setTextField(std::shared_ptr<ui::TextField> field)
{
    // The old delegation ends before the new one starts. In the other order, setting the same
    // field again would clear the delegate just installed.
    m_textFieldDelegation.reset();
    m_textField = std::move(field);
    if (m_textField)
        m_textFieldDelegation = foundation::ScopedDelegation(m_textField, static_cast<ui::TextFieldDelegate*>(this), &ui::TextField::setDelegate);
}

std::string NewCustomSearchBar::text() const
{
    return m_textField ? m_textField->text() : std::string();
}

void NewCustomSearchBar::setText(std::string text)
{
    if (m_textField)
        m_textField->setText(std::move(text));
}

std::string NewCustomSearchBar::placeholder() const
{
    return m_textField ? m_textField->placeholder() : std::string();
}

void NewCustomSearchBar::setPlaceholder(std::string placeholder)
{
    if (m_textField)
        m_textField->setPlaceholder(std::move(placeholder));
}

void NewCustomSearchBar::toggleSearch(bool open)
{
    if (m_isAnimating || !m_containerView || !m_textFieldContainerView || !m_cancelButton)
        return;
    m_isAnimating = true;

    // With a container 300 wide and a button 60 wide, opening gives w = 240: the field shrinks to
    // 240 and the button slides to x = 240. Closing uses w = 300, which puts the button back past
    // the edge.
    double w = m_containerView->frame().width();
    if (open)
        w -= m_cancelButton->frame().width();
    double height = m_containerView->frame().height();
    // The bar may be gone before the animation ends, so the completion holds it only weakly. A bar
    // not owned by a shared_ptr would leave this pointer empty and the flag set for good.
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::Animation::animate(
        ToggleDuration, 0, ui::AnimationCurve::EaseInOut,
        [&] {
            // The locals are captured by reference, which relies on animate running this block
            // before it returns.
            ui::Rect cancel = m_cancelButton->frame();
            cancel.origin.x = w;
            m_cancelButton->setFrame(cancel);
            m_textFieldContainerView->setFrame({0, 0, w, height});
            if (m_rightIconImageView)
                m_rightIconImageView->setAlpha(open ? 0 : 1);
            m_cancelButton->setAlpha(open ? 1 : 0);
        },
        [weak](bool) {
            if (auto self = weak.lock())
                static_cast<NewCustomSearchBar&>(*self).m_isAnimating = false;
        });

    // On a call from outside, the focus change below makes the field ask to begin or end editing,
    // and the toggle made there is dropped because m_isAnimating is already set. On a call from
    // within the field's own request, the focus is left to the field.
    if (!m_textField || m_fieldIsChangingFocus)
        return;
    if (open)
        m_textField->becomeFirstResponder();
    else
        m_textField->resignFirstResponder();
}

void NewCustomSearchBar::cancelTouched()
{
    // Closing and the delegate's handler may release the last outside reference to the bar, so it
    // is held until this method returns.
    auto keepAlive = sharedView();
    toggleSearch(false);
    if (m_delegate)
        m_delegate->customSearchBarDidCancel(this);
}

bool NewCustomSearchBar::textFieldShouldBeginEditing(ui::TextField*)
{
    // Set before the delegate is asked, so a toggle made from its answer does not move the focus
    // either. A refusal returns before the bar opens.
    FlagScope changing(m_fieldIsChangingFocus);
    if (m_delegate && !m_delegate->customSearchBarShouldBeginEditing(this))
        return false;
    toggleSearch(true);
    return true;
}

void NewCustomSearchBar::textFieldDidBeginEditing(ui::TextField*)
{
    if (m_delegate)
        m_delegate->customSearchBarDidBeginEditing(this);
}

bool NewCustomSearchBar::textFieldShouldEndEditing(ui::TextField*)
{
    FlagScope changing(m_fieldIsChangingFocus);
    // A refusal keeps both the focus and the open layout, since the bar closes only after consent.
    if (m_delegate && !m_delegate->customSearchBarShouldEndEditing(this))
        return false;
    toggleSearch(false);
    return true;
}

void NewCustomSearchBar::textFieldDidEndEditing(ui::TextField*)
{
    if (m_delegate)
        m_delegate->customSearchBarDidEndEditing(this);
}

bool NewCustomSearchBar::textField(ui::TextField* field, ui::Range range, const std::string& replacementString)
{
    if (!m_delegate)
        return true;
    // The first overload asks whether the edit is allowed; the second, further down, reports the
    // text that will result. The field has not changed yet, so that text is worked out here on a
    // copy.
    if (!m_delegate->customSearchBar(this, range, replacementString))
        return false;
    std::string text = field->text();
    // The location is limited first so that the subtraction below cannot wrap around. Replacing
    // location 1, length 2 of "abcd" with "X" gives "aXd"; location 9 in "abc" becomes 3 with
    // length 0, which appends.
    range.location = std::min(range.location, text.size());
    text.replace(range.location, std::min(range.length, text.size() - range.location), replacementString);
    m_delegate->customSearchBar(this, text);
    return true;
}

bool NewCustomSearchBar::textFieldShouldClear(ui::TextField*)
{
    if (m_delegate)
        m_delegate->customSearchBarShouldClear(this);
    return true;
}

bool NewCustomSearchBar::textFieldShouldReturn(ui::TextField*)
{
    bool closes = !m_delegate || m_delegate->customSearchBarShouldReturn(this);
    // Without a delegate, return closes the bar. If the delegate declines, this asks for the open
    // state instead, which also puts the focus in the field unless an animation is running.
    toggleSearch(!closes);
    return true;
}
