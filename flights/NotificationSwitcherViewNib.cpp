// The interface file "NotificationSwitcherView": the title and the switch on one line (the title
// takes the width the bar gives it), and the hidden explanation bubble that would rise above them
// with its close button.

#include "flights/NotificationSwitcherView.h"

#include "platform/ui/Nib.h"

namespace {

// A starting width only: the bar resizes the content to fit its title. The bubble is wider than
// this, so it reaches past the content's right edge.
constexpr double Width = 200;
constexpr double Height = 44;
constexpr double BubbleWidth = 290;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto content = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    const ui::Size switchSize = ui::Switch::DefaultSize;
    // Leaves room for a gap of 10, the switch and a margin of 7; with a switch of 51 points the
    // title gets 200 - 10 - 51 - 7 = 132.
    auto title = content->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, Width - 10 - switchSize.width - 7, Height}));
    title->setFont(ui::Font::fontWithName("Ardane-Bold", 13));
    title->setTextColor(ui::Color::whiteColor());
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto toggle = content->addSubview(std::make_shared<ui::Switch>(
        ui::Rect{Width - 7 - switchSize.width, (Height - switchSize.height) / 2, switchSize.width, switchSize.height}));
    // The title absorbs a change of the content's width, while the switch keeps its size and its 7
    // points from the right edge.
    toggle->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    // Negative positions put the bubble above the content. The heights and vertical places of
    // picture and text are worked out again when the bubble is shown, but the horizontal places
    // and widths set here stay.
    auto bubble = content->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, -100, BubbleWidth, 100}));
    auto bubbleTitle = content->addSubview(std::make_shared<ui::Label>(ui::Rect{20, -80, BubbleWidth - 60, 20}));
    bubbleTitle->setFont(ui::Font::fontWithName("Ardane-Bold", 14));
    bubbleTitle->setTextColor(ui::Color::whiteColor());
    auto bubbleText = content->addSubview(std::make_shared<ui::Label>(ui::Rect{20, -55, BubbleWidth - 40, 40}));
    bubbleText->setFont(ui::Font::fontWithName("Ardane-Regular", 12));
    bubbleText->setTextColor(ui::Color::whiteColor());
    // The text wraps within 290 - 40 = 250 points, the width with which its height is later
    // measured.
    bubbleText->setNumberOfLines(0);
    // Starts at 290 - 40 = 250, just where the bubble's title ends (20 + 230), so the two do not
    // overlap.
    auto hide = content->addSubview(std::make_shared<ui::Button>(ui::Rect{BubbleWidth - 40, -100, 40, 40}));

    // The bar's constructor checks the title and switch outlets right after loading, so they are
    // set before this function returns.
    if (auto* bar = dynamic_cast<NotificationSwitcherView*>(owner)) {
        bar->notificationTitleLabel = title;
        bar->notificationSwitch = toggle;
        bar->messageBackground = bubble;
        bar->messageTitleLabel = bubbleTitle;
        bar->messageLabel = bubbleText;
        bar->hideMessageButton = hide;
        // Plain pointers, since the bar owns the content and so these controls; a shared pointer
        // in a handler would keep the bar from being freed.
        toggle->addTarget(bar, [bar](ui::Control&) { bar->notificationSwitchAction(); }, ui::ControlEventValueChanged);
        hide->addTarget(bar, [bar](ui::Control&) { bar->hideMessageButtonAction(); }, ui::ControlEventTouchUpInside);
    }
    return {content};
}

} // namespace

void registerNotificationSwitcherViewNib()
{
    // Every bar made from the interface file calls this, so later calls must leave the first
    // registration in place.
    if (!ui::Nib::exists("NotificationSwitcherView"))
        ui::Nib::registerBuilder("NotificationSwitcherView", build);
}
