// The interface file "TaxiRentalViewController": the top bar (title, back), the horizontal pager
// between it and the two-item tab bar (taxi tagged 0, rental 1), and the two notices that the
// screen sets above its lists: a view each holding a wrapping label.

#include "transport/TaxiRentalViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// These add up to a notice view 68 points high (14 + 54). On a screen 320 points wide the label
// starts at x 16 and is 288 wide.
constexpr double NoticeTop = 14, NoticeHeight = 54, NoticeInset = 16;

// Fills both output pointers, replacing what they held. The label becomes a child of the view, but
// the view gets no parent here, so it appears only once the screen puts it somewhere.
void buildNotice(double width, std::shared_ptr<ui::View>& view, std::shared_ptr<ui::Label>& label)
{
    view = std::make_shared<ui::View>(ui::Rect{0, 0, width, NoticeTop + NoticeHeight});
    view->setBackgroundColor(ui::Color::clearColor());
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    label = view->addSubview(
        std::make_shared<ui::Label>(ui::Rect{NoticeInset, NoticeTop, width - 2 * NoticeInset, NoticeHeight}));
    label->setFont(ui::Font::fontWithName("Ardane-Regular", 14));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    // Zero means no limit on lines, so a long notice wraps within the label's fixed 54 points.
    label->setNumberOfLines(0);
    label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    // Null when the owner is missing or of another type. The views are then still built and
    // returned, but nothing is connected to them.
    auto* screen = dynamic_cast<TaxiRentalViewController*>(owner);
    const ui::Size size = ui::Screen::main().bounds().size;
    auto root = ScreenParts::root(size);
    auto bar = ScreenTopBar::addTo(*root);

    // The pager starts right below the bar and ends where the tabs begin, so its height is the
    // screen's less both. A change to either height must reach the pager and the tab frame
    // together.
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    const double tabHeight = ui::TabBar::DefaultHeight;
    auto pager = root->addSubview(
        std::make_shared<ui::ScrollView>(ui::Rect{0, top, size.width, size.height - top - tabHeight}));
    pager->setPagingEnabled(true);
    pager->setBounces(false);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto tabs = root->addSubview(std::make_shared<ui::TabBar>(ui::Rect{0, size.height - tabHeight, size.width, tabHeight}));
    // The flexible top margin keeps the tabs at the bottom edge when the root's height changes,
    // while the pager above them takes up the difference.
    tabs->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    tabs->setBackgroundColor(ui::Color::rgb255(25, 25, 25));
    // The titles are left empty here. The two items differ only in their tags, so code that reacts
    // to a tab must tell them apart by tag.
    tabs->setItems({std::make_shared<ui::TabBarItem>("", nullptr, 0), std::make_shared<ui::TabBarItem>("", nullptr, 1)});

    if (screen) {
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->scrollView = pager;
        screen->tabBar = tabs;
        buildNotice(size.width, screen->taxiTableTopView, screen->taxiTableTopLabel);
        buildNotice(size.width, screen->rentalTableTopView, screen->rentalTableTopLabel);
        // The delegations are kept in the screen's own list, so each link between a view and the
        // screen lasts as long as its entry there.
        screen->delegations.push_back(foundation::ScopedDelegation(pager, screen, &ui::ScrollView::setDelegate));
        screen->delegations.push_back(foundation::ScopedDelegation(tabs, screen, &ui::TabBar::setDelegate));
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
    }
    // The notice views are not part of this result: only the screen's members hold them.
    return {root};
}

} // namespace

void registerTaxiRentalViewControllerNib()
{
    // A builder already registered under this name stays in place, so repeated calls have no
    // further effect.
    if (!ui::Nib::exists("TaxiRentalViewController"))
        ui::Nib::registerBuilder("TaxiRentalViewController", build);
}
