// The interface file "MapSearchView": over the whole map a black backdrop at 60 %, and at the left
// a 320-point side bar as high as the panel: the system search bar at its top with the search
// field laid over it, the places and gates tabs under them (46 points, each half the width) and
// the black table filling the rest.

#include "map/MapSearchView.h"

#include "map/MapBundle.h"
#include "platform/ui/Nib.h"

namespace {

// Also sets how far the panel slides, since hide moves the bar left by its own width.
constexpr double SideBarWidth = 320;
constexpr double BarHeight = 44;

std::shared_ptr<ui::Button> tab(MapSearchView& panel, ui::View& tabs, ui::Rect frame)
{
    auto button = tabs.addSubview(std::make_shared<ui::Button>(frame));
    button->setBackgroundColor(ui::Color::rgb255(38, 38, 38));
    button->setTitleColor(ui::Color::rgb255(150, 150, 150), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateSelected);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted | ui::ControlStateSelected);
    // configureTabs later adds the picture for a selected tab while pressed, along with the title
    // and font.
    button->setBackgroundImage(MapBundle::sharedInstance().loadImageWithName("map_tab_button_highlighted"),
                               ui::ControlStateSelected);
    // A plain pointer, because the button lives inside the panel and an owning one would keep the
    // panel alive through its own button.
    MapSearchView* owner = &panel;
    button->addTarget(owner, [owner](ui::Control& sender) { owner->areaButtonTap(static_cast<ui::Button*>(&sender)); },
                      ui::ControlEventTouchUpInside);
    return button;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    // A starting size only; the resizing masks let the backdrop and side bar follow the panel.
    constexpr double Width = 568, Height = 320;
    auto panel = std::make_shared<MapSearchView>();
    panel->setFrame({0, 0, Width, Height});
    panel->setBackgroundColor(ui::Color::clearColor());
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto dim = panel->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height}));
    dim->setBackgroundColor(ui::Color::blackColor().withAlpha(0.6));
    dim->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    panel->dimView = dim;

    // Added after the backdrop and beside it, not inside it, so the bar lies on top, keeps its own
    // alpha, and taps on it do not count as backdrop taps.
    auto side = panel->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, SideBarWidth, Height}));
    side->setBackgroundColor(ui::Color::blackColor());
    side->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    panel->sideBar = side;

    panel->searchBar = side->addSubview(std::make_shared<ui::SearchBar>(ui::Rect{0, 0, SideBarWidth, BarHeight}));
    // Has the system bar's frame and is added after it, so it lies over that bar.
    panel->searchField = side->addSubview(std::make_shared<MapSearchBar>(ui::Rect{0, 0, SideBarWidth, BarHeight}));

    auto tabs = side->addSubview(std::make_shared<ui::View>(ui::Rect{0, BarHeight, SideBarWidth, MapSearchView::TabBarHeight}));
    tabs->setBackgroundColor(ui::Color::rgb255(38, 38, 38));
    // hideTabBar shrinks this strip to height 0; clipping cuts the buttons off with it, as their
    // own frames are not changed.
    tabs->setClipsToBounds(true);
    panel->tabView = tabs;
    const double half = SideBarWidth / 2;
    panel->tabPlacesButton = tab(*panel, *tabs, {0, 0, half, MapSearchView::TabBarHeight});
    panel->tabGatesButton = tab(*panel, *tabs, {half, 0, half, MapSearchView::TabBarHeight});

    // 44 + 46 = 90, which leaves the table 230 of the 320 points until layoutTabBar moves this
    // edge.
    const double tableTop = BarHeight + MapSearchView::TabBarHeight;
    auto table = side->addSubview(std::make_shared<ui::TableView>(ui::Rect{0, tableTop, SideBarWidth, Height - tableTop}));
    table->setBackgroundColor(ui::Color::blackColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    table->setRowHeight(53);
    table->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    panel->tableView = table;
    // Returned without its setup, which needs a data manager; loadFromNib runs that next.
    return {panel};
}

} // namespace

void registerMapSearchViewNib()
{
    // Runs before each load, so a name already registered is left alone.
    if (!ui::Nib::exists(MapSearchView::NibName))
        ui::Nib::registerBuilder(MapSearchView::NibName, build);
}
