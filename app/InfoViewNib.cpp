// The interface file "InfoView": the about screen on the screen grey under the top bar (back
// button, title with tag 1). A scrolling column holds the logo (tag 99), the text about the
// service, the two mint-edged mail buttons (tags 7 and 8) and the three credit lines, which the
// screen keeps hidden. Built at 320 × 568 points.

#include "app/InfoViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;
// Left and right edge of the text and the button group, which leaves 320 - 2 * 20 = 280 points for
// them.
constexpr double Margin = 20;
constexpr double ButtonHeight = 40;

// Makes a mail button across the full width of its parent. The tag is what sendClick() later reads
// to choose the mail, so it has to be one of the InfoViewController constants.
std::shared_ptr<ui::Button> mailButton(ui::View& parent, double y, int tag)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(ui::Rect{0, y, Width - 2 * Margin, ButtonHeight}));
    button->setTag(tag);
    button->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Half the height as radius makes the short ends full half circles; it has to follow
    // ButtonHeight.
    button->setCornerRadius(ButtonHeight / 2);
    button->setBorderWidth(1);
    button->setBorderColor(CustomColor::mintColor());
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Medium", 15));
    return button;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});
    auto bar = ScreenTopBar::addTo(*root);
    // viewDidLoad() looks the title up by this tag.
    bar->titleLabel()->setTag(1);
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;

    // Takes the room left under the bar and grows with the root in both directions, so taller
    // screens show more of the column.
    auto scroll = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, top, Width, Height - top}));
    scroll->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scroll->setBackgroundColor(ui::Color::clearColor());
    scroll->setShowsHorizontalScrollIndicator(false);

    // Centred at x = (320 - 88) / 2 = 116; the flexible margins on both sides keep it centred when
    // the width changes.
    auto logo = scroll->addSubview(std::make_shared<ui::ImageView>(ui::Rect{(Width - 88) / 2, 24, 88, 88}));
    logo->setTag(99);
    logo->setContentMode(ui::ContentMode::ScaleAspectFit);
    logo->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);

    // The height of 200 is only a starting value: layoutContent() replaces it with the fitted one,
    // but keeps x, y and width.
    auto text = scroll->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 132, Width - 2 * Margin, 200}));
    text->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    text->setFont(ui::Font::fontWithName("Ardane-Regular", 14));
    text->setTextColor(ui::Color::whiteColor());
    text->setBackgroundColor(ui::Color::clearColor());
    // Zero lifts the line limit, which lets sizeThatFits() report the height of the whole wrapped
    // text.
    text->setNumberOfLines(0);

    // The buttons, then the credit lines below them; the screen moves the group under the text.
    auto buttons = scroll->addSubview(std::make_shared<ui::View>(ui::Rect{Margin, 352, Width - 2 * Margin, 190}));
    buttons->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    buttons->setBackgroundColor(ui::Color::clearColor());
    auto feedback = mailButton(*buttons, 0, InfoViewController::FeedbackTag);
    // Starts at 40 + 14 = 54, leaving a gap of 14 below the feedback button, and ends at 94.
    auto support = mailButton(*buttons, ButtonHeight + 14, InfoViewController::SupportTag);
    std::shared_ptr<BicolorTextView> credits[3];
    for (int i = 0; i < 3; ++i) {
        // The lines start at 120, 142 and 164, and the last ends at 184, inside the group's height
        // of 190. layoutContent() keeps that height, so a further line would need a taller group.
        credits[i] = BicolorTextView::fromInterfaceFile({0, 2 * ButtonHeight + 40 + 22.0 * i, Width - 2 * Margin, 20});
        credits[i]->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        buttons->addSubview(credits[i]);
    }

    // With another owner, or none, the views are still built and returned, but no outlet or action
    // is connected.
    if (auto* screen = dynamic_cast<InfoViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->scrollView = scroll;
        screen->infoLabel = text;
        screen->buttonsView = buttons;
        screen->feedbackButton = feedback;
        screen->technicalSupportButton = support;
        // The order of the credits gives them their roles: pressedOnSecondLabel() tells the
        // publisher line from the developer line by these pointers.
        screen->publisherView = credits[0];
        screen->developerView = credits[1];
        screen->facilicatorView = credits[2];
        // The screen holds these links itself, so they end with it and not with the credit views.
        for (const auto& credit : credits)
            screen->creditDelegations.emplace_back(credit, screen, &BicolorTextView::setDelegate);
        // Both buttons share one action and differ only by tag. The closure holds a plain pointer,
        // because a shared one would let the screen's own buttons keep it alive.
        for (const auto& button : {feedback, support})
            button->addTarget(screen, [screen](ui::Control& sender) { screen->sendClick(&sender); },
                              ui::ControlEventTouchUpInside);
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerInfoViewNib()
{
    // Each new screen calls this, so the name is registered only the first time.
    if (!ui::Nib::exists("InfoView"))
        ui::Nib::registerBuilder("InfoView", build);
}
