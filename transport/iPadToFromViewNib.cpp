// The interface file "iPadToFromView": the top bar with the side-menu button, the title and the
// parking spinner; the banner; a row of the five choice buttons, the deviation notice's button and
// the controls strip with the refresh button; and below them the travel pane and the parking pane,
// one over the other at their own layout sizes. The map scroller and the information page are the
// parking pane's.

#include "transport/iPadToFromViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/iPadPendingScreen.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "transport/iPadParkingView.h"
#include "transport/iPadTrafficView.h"

namespace {

// The bar, the banner, the button row and the two panes stack downwards from these heights, so a
// change to one moves everything below it.
constexpr double BarTop = iPadPendingScreen::StatusBarHeight, BarHeight = iPadPendingScreen::BarHeight;
// Choice buttons start at 10 + i * 112 and are 106 wide, which leaves gaps of 6; the fifth ends at
// 10 + 448 + 106 = 564. The deviation button starts 194 from the right edge. The controls strip
// starts 8 after it and is 194 - 100 - 8 - 10 = 76 wide, which keeps the same margin of 10 on the
// right.
constexpr double BannerHeight = 96, RowHeight = 54, ButtonHeight = 40, ButtonWidth = 106, ButtonStep = 112,
                 Margin = 10, StripWidth = 194, DeviationWidth = 100;

// A flat colour is made into an image because a button takes its background per control state as
// an image; the look then changes with the selected state alone.
std::shared_ptr<ui::Image> solid(ui::Color color)
{
    return ui::Image::drawn({4, 4}, 1, [color](ui::GraphicsContext& c) {
        c.setFillColor(color);
        c.fillRect({0, 0, 4, 4});
    });
}

// Centred in the row: (54 - 40) / 2 = 7 points above and below. Both states get their background
// and title colour here, so code that changes the choice has only to set the selected state.
std::shared_ptr<ui::Button> addChoice(ui::View& row, double x)
{
    auto button = row.addSubview(std::make_shared<ui::Button>(ui::Rect{x, (RowHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight}));
    button->setBackgroundImage(solid(ui::Color::rgb255(45, 45, 45)), ui::ControlStateNormal);
    button->setBackgroundImage(solid(CustomColor::customePurpleColor()), ui::ControlStateSelected);
    button->setTitleColor(ui::Color::rgb255(200, 200, 200), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateSelected);
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    return button;
}

struct TopBar {
    std::shared_ptr<ui::Button> menu;
    std::shared_ptr<TitleLabel> title;
    std::shared_ptr<ui::ActivityIndicatorView> spinner;
};

// The title is inset by BarHeight + 20 on both sides, so it stays centred on the bar and clear of
// the menu button, which is BarHeight + 10 wide.
TopBar addTopBar(ui::View& root, double width)
{
    auto bar = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, BarTop, width, BarHeight}));
    bar->setBackgroundColor(CustomColor::topBarColor());
    TopBar parts;
    parts.menu = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, BarHeight + 10, BarHeight}));
    parts.menu->setImage(iPadPendingScreen::menuSign(), ui::ControlStateNormal);
    parts.title = bar->addSubview(
        std::make_shared<TitleLabel>(ui::Rect{BarHeight + 20, 0, width - 2 * (BarHeight + 20), BarHeight}));
    parts.title->setTextColor(ui::Color::whiteColor());
    parts.title->setTextAlignment(ui::TextAlignment::Center);
    parts.spinner = bar->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    // Lies inside the title's right inset, starting 22 points after the title ends, so a running
    // spinner does not cover the text.
    parts.spinner->setFrame({width - BarHeight + 2, (BarHeight - 20) / 2, 20, 20});
    parts.spinner->setHidesWhenStopped(true);
    return parts;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::TabletSize;
    auto root = ScreenParts::root(size);
    const auto [menu, title, spinner] = addTopBar(*root, size.width);

    double y = BarTop + BarHeight;
    auto banner = root->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, y, size.width, BannerHeight}));
    banner->setContentMode(ui::ContentMode::ScaleAspectFill);
    // An aspect-fill picture can be larger than its frame. Unclipped, it could cover the top bar,
    // which was added earlier and so lies beneath it.
    banner->setClipsToBounds(true);
    y += BannerHeight;

    auto row = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, y, size.width, RowHeight}));
    std::shared_ptr<ui::Button> choices[5];
    for (int i = 0; i < 5; ++i)
        choices[i] = addChoice(*row, Margin + i * ButtonStep);
    auto deviation = addChoice(*row, size.width - StripWidth);
    // addChoice gave it the common width of 106; the strip's position counts on DeviationWidth, so
    // the frame is set again.
    deviation->setFrame({size.width - StripWidth, (RowHeight - ButtonHeight) / 2, DeviationWidth, ButtonHeight});
    // Added to the root and not to the row, at the row's height, so that hiding the strip takes
    // away only the refresh button.
    auto strip = root->addSubview(std::make_shared<ui::View>(
        ui::Rect{size.width - StripWidth + DeviationWidth + 8, y, StripWidth - DeviationWidth - 8 - Margin, RowHeight}));
    auto refresh = strip->addSubview(std::make_shared<ui::Button>(
        ui::Rect{0, (RowHeight - ButtonHeight) / 2, strip->bounds().width(), ButtonHeight}));
    refresh->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    refresh->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 14));
    y += RowHeight;

    auto traffic = iPadTrafficView::loadFromNib();
    traffic->setFrame({{0, y}, iPadTrafficView::LayoutSize});
    root->addSubview(traffic);
    auto parking = iPadParkingView::loadFromNib();
    parking->setFrame({{0, y}, iPadParkingView::LayoutSize});
    // Both panes start at the same y, and the parking pane is added last, so it would cover the
    // travel pane if it were not hidden at first.
    parking->setHidden(true);
    root->addSubview(parking);

    // With any other owner, or none, the views are still built and returned, but no outlet is
    // connected and no button acts.
    if (auto* screen = dynamic_cast<iPadToFromViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(title);
        screen->labelTitle = title;
        screen->loadingIndicator = spinner;
        screen->viewBanner = banner;
        screen->buttonTrain = choices[0];
        screen->buttonBus = choices[1];
        screen->buttonParking = choices[2];
        screen->buttonTaxi = choices[3];
        screen->buttonRental = choices[4];
        screen->mDevButton = deviation;
        screen->buttonRefresh = refresh;
        screen->mContainerView = strip;
        screen->viewTraffic = traffic;
        screen->viewParking = parking;
        // These three outlets share the parking pane's own views; the hub and the pane work on the
        // same objects.
        screen->mapScrollView = parking->mapScrollView;
        screen->infoWebView = parking->infoWebView;
        screen->infoActivityIndicator = parking->infoActivityIndicator;
        traffic->setParent(screen);
        // The actions capture the hub as a plain pointer. The hub holds its buttons through its
        // outlets, so an owning capture would tie them in a cycle and neither would be freed.
        menu->addTarget(screen, [screen](ui::Control&) { screen->menuButtonPressed(); }, ui::ControlEventTouchUpInside);
        for (const auto& choice : choices)
            choice->addTarget(screen, [screen](ui::Control& sender) { screen->buttonTypePressed(static_cast<ui::Button&>(sender)); },
                              ui::ControlEventTouchUpInside);
        deviation->addTarget(screen, [screen](ui::Control& sender) { screen->buttonDeviationTrainPressed(static_cast<ui::Button&>(sender)); },
                             ui::ControlEventTouchUpInside);
        refresh->addTarget(screen, [screen](ui::Control&) { screen->buttonRefreshPressed(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registeriPadToFromViewNib()
{
    // The check makes repeated calls harmless: the builder is registered once.
    if (!ui::Nib::exists("iPadToFromView"))
        ui::Nib::registerBuilder("iPadToFromView", build);
}
