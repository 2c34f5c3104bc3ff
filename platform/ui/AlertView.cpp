/*
 * Runs modal alerts through one process-wide queue whose front is the alert on screen. show()
 * appends and presents at once if nothing else is waiting; dismissWithClickedButtonIndex() takes
 * the alert down, removes it from the queue and presents the new front. present() builds the
 * views, hangs the alert in a dimming overlay on the key window and sizes it from
 * layoutContent(false), while layoutSubviews() places the content with layoutContent(true). The
 * delegate is called in between and may show or dismiss alerts itself, so the order of state
 * changes around those calls matters.
 */
#include "platform/ui/AlertView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// The alerts shown and not yet dismissed; the first is on screen. Holding them here keeps each
// alive while it is up, as the platform does.
std::vector<std::shared_ptr<AlertView>>& queue()
{
    // Returned by reference, so callers change the one shared list, and a reference held across a
    // delegate call sees alerts added meanwhile.
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

const Color tint = Color::rgb255(0, 122, 255);
constexpr double padding = 16;
constexpr double buttonHeight = 44;
constexpr double fieldHeight = 30;

} // namespace

AlertView::AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View({0, 0, width, 120})
    , m_title(std::move(title))
    , m_message(std::move(message))
    , m_delegate(delegate)
{
    // The cancel title is added first and takes index 0, with the others from 1. Without it the
    // others start at 0 and the cancel index stays -1.
    if (cancelButtonTitle) {
        m_cancelButtonIndex = m_buttons.add(std::move(*cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles)
        m_buttons.add(std::move(other));
    setBackgroundColor(Color::white(0.97, 1));
    setCornerRadius(7);
    // The buttons reach the alert's edges, so clipping is what keeps them inside the rounded
    // corners.
    setClipsToBounds(true);
}

AlertView::~AlertView() = default;

void AlertView::setTitle(std::string title)
{
    m_title = std::move(title);
    // Before the first build() there is no label; build() then copies the stored text into it.
    if (m_titleLabel)
        m_titleLabel->setText(m_title);
    setNeedsLayout();
}

void AlertView::setMessage(std::string message)
{
    m_message = std::move(message);
    if (m_messageLabel)
        m_messageLabel->setText(m_message);
    setNeedsLayout();
}

int AlertView::addButtonWithTitle(std::string title)
{
    return m_buttons.add(std::move(title));
}

std::string AlertView::buttonTitleAtIndex(int index) const
{
    return m_buttons.titleAtIndex(index);
}

int AlertView::firstOtherButtonIndex() const
{
    return m_buttons.firstIndexOtherThan({m_cancelButtonIndex});
}

void AlertView::setAlertViewStyle(AlertViewStyle style)
{
    m_style = style;
    // The fields are made anew on each call, even for the same style, so text already typed is
    // lost.
    for (auto& field : m_textFields)
        field->removeFromSuperview();
    m_textFields.clear();
    int count = style == AlertViewStyle::Default ? 0 : style == AlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto field = addSubview(std::make_shared<TextField>());
        field->setBorderStyle(TextBorderStyle::Line);
        field->setBackgroundColor(Color::whiteColor());
        // Index 1 exists just in the login style, where it is the password.
        field->setSecureTextEntry(style == AlertViewStyle::SecureTextInput || i == 1);
        // Each edit asks the delegate again whether the first other button may be used.
        field->addTarget(this, [this](Control&) { updateFirstOtherButton(); }, ControlEventEditingChanged);
        m_textFields.push_back(std::move(field));
    }
    setNeedsLayout();
}

TextField* AlertView::textFieldAtIndex(int index) const
{
    return index >= 0 && index < int(m_textFields.size()) ? m_textFields[std::size_t(index)].get() : nullptr;
}

// --- Showing and dismissing ---

void AlertView::showWithTag(int tag, std::string title, std::string message, AlertViewDelegate* delegate,
                            std::string cancelButtonTitle, const std::optional<std::string>& otherButtonTitle)
{
    std::vector<std::string> others;
    if (otherButtonTitle)
        others.push_back(*otherButtonTitle);
    auto alert = std::make_shared<AlertView>(std::move(title), std::move(message), delegate,
                                             std::move(cancelButtonTitle), std::move(others));
    alert->setTag(tag);
    alert->show();
}

void AlertView::show()
{
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    if (!self) {
        foundation::logError("show", "an alert view must be made with std::make_shared");
        return;
    }
    auto& alerts = queue();
    // Showing an alert that is already up or waiting changes nothing, so it can't be in the queue
    // twice.
    if (std::find(alerts.begin(), alerts.end(), self) != alerts.end())
        return;
    alerts.push_back(self);
    // A size of 1 means nothing was ahead of it. Otherwise the dismissal of an earlier alert
    // presents it.
    if (alerts.size() == 1)
        present();
}

bool AlertView::isVisible() const
{
    return m_onScreen;
}

AlertView* AlertView::visibleAlert()
{
    auto& alerts = queue();
    return !alerts.empty() && alerts.front()->m_onScreen ? alerts.front().get() : nullptr;
}

std::vector<std::shared_ptr<AlertView>> AlertView::pendingAlerts()
{
    // Returns a copy, so the caller can dismiss alerts while going through the list.
    return queue();
}

foundation::ScopedDelegation AlertView::delegation(AlertViewDelegate* delegate)
{
    // The pointer is just compared, not dereferenced, so the handle may run while the delegate is
    // being destroyed. Alerts outside the queue at that moment keep their delegate.
    return foundation::ScopedDelegation([delegate] {
        for (const auto& alert : queue())
            if (alert->m_delegate == delegate)
                alert->m_delegate = nullptr;
    });
}

void AlertView::resetForTesting()
{
    // The queue is emptied first, and the local list keeps the alerts alive while they are taken
    // down.
    auto alerts = std::exchange(queue(), {});
    for (const auto& alert : alerts) {
        alert->m_delegate = nullptr;
        alert->takeDown();
    }
}

void AlertView::takeDown()
{
    // The caller must hold a reference to the alert, because leaving the overlay may drop the last
    // other one. An alert that was waiting, or presented without a key window, has no overlay and
    // just has its state cleared.
    if (auto overlay = m_overlay.lock()) {
        removeFromSuperview();
        overlay->removeFromSuperview();
    }
    m_overlay.reset();
    m_onScreen = false;
}

void AlertView::present()
{
    // Makes repeated calls harmless: a dismissal calls this on the front alert even if that one is
    // already up.
    if (m_onScreen)
        return;
    // Set before the delegate is called, so visibleAlert() already returns this alert in
    // willPresentAlertView().
    m_onScreen = true;
    if (m_delegate)
        m_delegate->willPresentAlertView(*this);
    build();
    // Without a key window the alert still counts as on screen and is laid out against the main
    // screen, but it joins no view tree.
    Rect screen = Screen::main().bounds();
    if (Window* window = Window::keyWindow()) {
        screen = window->bounds();
        auto overlay = std::make_shared<View>(screen);
        overlay->setBackgroundColor(Color::white(0, 0.4));
        overlay->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        overlay->addSubview(sharedView());
        window->addSubview(overlay);
        m_overlay = overlay;
    }
    double height = layoutContent(false);
    // On a screen 320 by 480, an alert 200 high lands at x = 25, y = 140. One taller than the
    // screen starts at 0, so its title stays in view.
    setFrame({(screen.width() - width) / 2, std::max(0.0, (screen.height() - height) / 2), width, height});
    // With all four margins flexible, the alert keeps its size when the overlay's size changes.
    setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin
                        | AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    layoutIfNeeded();
    if (!m_textFields.empty())
        m_textFields.front()->becomeFirstResponder();
    // Sets the button's first state; later calls come from edits in the fields.
    updateFirstOtherButton();
    if (m_delegate)
        m_delegate->didPresentAlertView(*this);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    auto& alerts = queue();
    // An alert not in the queue was never shown or is already dismissed, so the delegate hears
    // nothing. One still waiting passes this check and can be dismissed before it appears.
    if (!self || std::find(alerts.begin(), alerts.end(), self) == alerts.end())
        return;
    if (m_delegate)
        m_delegate->willDismissWithButtonIndex(*this, buttonIndex);
    for (auto& field : m_textFields)
        field->resignFirstResponder();
    takeDown();
    // Erased before didDismissWithButtonIndex(), so the delegate can show this same alert again
    // from there; earlier, show() would still find it in the queue and return. The local self
    // keeps the object alive past the erase.
    std::erase(alerts, self);
    if (m_delegate)
        m_delegate->didDismissWithButtonIndex(*this, buttonIndex);
    if (!alerts.empty())
        alerts.front()->present(); // the next one waiting, unless the delegate's own is up already
}

void AlertView::buttonTouched(int index)
{
    // If the delegate dismisses the alert in its callback, the queue lets go of it. This reference
    // keeps the object valid for the dismissal below, which then does nothing unless the alert was
    // shown again.
    auto keepAlive = sharedView();
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::updateFirstOtherButton()
{
    int index = firstOtherButtonIndex();
    // The index may be negative or refer to a button not built yet. Without a delegate the button
    // is enabled.
    if (index >= 0 && index < int(m_buttons.buttons().size()))
        m_buttons.buttons()[std::size_t(index)]->setEnabled(!m_delegate || m_delegate->alertViewShouldEnableFirstOtherButton(*this));
}

// --- Layout ---

void AlertView::build()
{
    // Both labels are made together on the first showing, so checking one is enough here and in
    // layoutSubviews().
    if (!m_titleLabel) {
        m_titleLabel = addSubview(std::make_shared<Label>());
        m_titleLabel->setFont(Font::boldSystemFontOfSize(17));
        m_messageLabel = addSubview(std::make_shared<Label>());
        m_messageLabel->setFont(Font::systemFontOfSize(13));
        for (auto* label : {m_titleLabel.get(), m_messageLabel.get()}) {
            label->setTextAlignment(TextAlignment::Center);
            label->setNumberOfLines(0);
            label->setBackgroundColor(Color::clearColor());
        }
    }
    m_titleLabel->setText(m_title);
    m_messageLabel->setText(m_message);
    m_buttons.build(
        *this,
        [this](Button& button, int i) {
            button.setTitleColor(tint);
            button.setTitleColor(Color::lightGrayColor(), ControlStateDisabled);
            button.titleLabel()->setFont(i == m_cancelButtonIndex ? Font::boldSystemFontOfSize(17)
                                                                  : Font::systemFontOfSize(17));
        },
        [this](int i) { buttonTouched(i); });
}

void AlertView::layoutSubviews()
{
    if (m_titleLabel)
        layoutContent(true);
}

// Places the texts, fields and buttons top down; returns the height they need.
double AlertView::layoutContent(bool apply)
{
    // The fixed width of 270 leaves 238 for texts and fields. A title 20 high, a message 16 high,
    // no fields and two buttons give 20 + 24 + 20 + 16 + 44 = 124.
    double inner = width - 2 * padding;
    double y = padding + 4;
    for (auto* label : {m_titleLabel.get(), m_messageLabel.get()}) {
        // An empty text takes no space, not even the gap of 4. It is hidden in the measuring pass
        // too, while showing a label again waits for the placing pass.
        if (label->text().empty()) {
            label->setHidden(true);
            continue;
        }
        double h = label->sizeThatFits({inner, 10000}).height;
        if (apply) {
            label->setHidden(false);
            label->setFrame({padding, y, inner, h});
        }
        y += h + 4;
    }
    for (auto& field : m_textFields) {
        y += 8;
        if (apply)
            field->setFrame({padding, y, inner, fieldHeight});
        y += fieldHeight;
    }
    y += padding;

    // Two buttons share a row, the cancel button on the left; more stack, the cancel button last.
    std::vector<int> order;
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != m_cancelButtonIndex)
            order.push_back(i);
    // With cancel at 0, one other button gives the order 0, 1, and two others give 1, 2, 0. A
    // cancel index out of range is left out, and all buttons then keep their index order.
    if (m_cancelButtonIndex >= 0 && m_cancelButtonIndex < numberOfButtons())
        order.insert(order.size() == 1 ? order.begin() : order.end(), m_cancelButtonIndex);
    bool row = order.size() == 2;
    for (std::size_t k = 0; k < order.size() && k < m_buttons.buttons().size(); ++k) {
        // The frame depends on the position k, and order[k] picks the button that gets it. In a
        // row each takes half the width, 135.
        Rect frame = row ? Rect{width / 2 * double(k), y, width / 2, buttonHeight}
                         : Rect{0, y + buttonHeight * double(k), width, buttonHeight};
        if (apply)
            m_buttons.buttons()[std::size_t(order[k])]->setFrame(frame);
    }
    // A row counts as one button height, so two buttons add 44 and three stacked ones 132.
    return y + buttonHeight * double(row ? 1 : order.size());
}

} // namespace ui
