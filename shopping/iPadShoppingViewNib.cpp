// The interface file "iPadShoppingView": the top bar with the side-menu button and the title (tag 1);
// a row of the three area tabs (tags 2 to 4) with the spinner and the allowances button; the list
// container (tag 6) with its title (10), the area's name (11) and the list; the notice band at the
// bottom; and the allowances panel (hidden) with its title, table and the duty-free button.

#include "shopping/iPadShoppingViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/TitleLabel.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/TabletTopBar.h"

namespace {

// Sizes in points. The tabs take 3 × 170 = 510 from the left of their row, and the allowances
// button with the spinner beside it takes 220 + 40 = 260 from the right, so the parts stay clear
// of each other only in a row of at least 770.
constexpr double Margin = 20, TabsHeight = 44, TabWidth = 170, QuotasWidth = 220, HeaderHeight = 50;

// A flat colour looks the same at any size, so a 4 by 4 image is enough to fill a whole button.
// The colour is captured by value, which keeps the drawing independent of the caller's variable.
std::shared_ptr<ui::Image> solid(ui::Color color)
{
    return ui::Image::drawn({4, 4}, 1, [color](ui::GraphicsContext& c) {
        c.setFillColor(color);
        c.fillRect({0, 0, 4, 4});
    });
}

// Gives the tabs and the allowances button one look, so they read as a single switch. The colours
// are tied to control states, which is why the screen only has to set a button selected or not and
// never touches its colours.
void styleSwitch(ui::Button& button)
{
    button.setBackgroundImage(solid(ui::Color::rgb255(45, 45, 45)), ui::ControlStateNormal);
    button.setBackgroundImage(solid(CustomColor::customePurpleColor()), ui::ControlStateSelected);
    button.setTitleColor(ui::Color::rgb255(200, 200, 200), ui::ControlStateNormal);
    button.setTitleColor(ui::Color::whiteColor(), ui::ControlStateSelected);
    button.setTitleColor(ui::Color::rgb255(110, 110, 110), ui::ControlStateDisabled);
    button.titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
}

// Makes a header label without text; the screen's setTexts fills it in after loading. The clear
// background lets the panel behind show through.
std::shared_ptr<ui::Label> addHeaderLabel(ui::View& parent, ui::Rect frame, ui::Color color)
{
    auto label = parent.addSubview(std::make_shared<ui::Label>(frame));
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 22));
    label->setTextColor(color);
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

// Lays the screen out from top to bottom, with y as the running top edge, and connects it to the
// owner only at the end. Views added to the root later lie over earlier ones, so the order of the
// addSubview calls matters where frames overlap.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::TabletSize;
    auto root = ScreenParts::root(size);
    const auto [bar, menu, title] = TabletTopBar::add(*root, size.width);
    // setTexts finds the title by this tag and expects a TitleLabel there.
    title->setTag(1);

    double y = bar->frame().maxY() + Margin;
    auto tabsRow = root->addSubview(std::make_shared<ui::View>(ui::Rect{Margin, y, size.width - 2 * Margin, TabsHeight}));
    tabsRow->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    std::vector<std::shared_ptr<TaggedButton>> tabs;
    // The tabs stand in the order of ShopListModel::Tabs, and each takes its tag from there, by
    // which the screen's tab() finds it. Their texts are not set here.
    for (std::size_t i = 0; i < ShopListModel::Tabs.size(); ++i) {
        auto tab = tabsRow->addSubview(std::make_shared<TaggedButton>(ui::Rect{double(i) * TabWidth, 0, TabWidth, TabsHeight}));
        tab->setTag(ShopListModel::Tabs[i].tag);
        styleSwitch(*tab);
        tabs.push_back(tab);
    }
    const double rowWidth = tabsRow->bounds().width();
    auto quotas = tabsRow->addSubview(std::make_shared<ui::Button>(ui::Rect{rowWidth - QuotasWidth, 0, QuotasWidth, TabsHeight}));
    // A flexible left margin keeps the button at the right end when the row changes width; the
    // spinner gets the same, so the two move together.
    quotas->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    styleSwitch(*quotas);
    auto loading = tabsRow->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    // Centred in the row, (44 - 20) / 2 = 12 points down, with 20 points left between the spinner
    // and the allowances button.
    loading->setFrame({rowWidth - QuotasWidth - 40, (TabsHeight - 20) / 2, 20, 20});
    loading->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    loading->setHidesWhenStopped(true);
    y += TabsHeight + Margin;

    // The list container and the allowances panel share this frame, which is what lets the screen
    // swap them by hiding one and showing the other.
    const ui::Rect panelFrame{Margin, y, size.width - 2 * Margin, size.height - y - Margin};
    auto container = root->addSubview(std::make_shared<ui::View>(panelFrame));
    container->setTag(iPadShoppingViewController::ListContainerTag);
    container->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto header = container->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, panelFrame.width(), HeaderHeight}));
    header->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto listTitle = addHeaderLabel(*header, {0, 10, 300, 30}, ui::Color::whiteColor());
    listTitle->setTag(iPadShoppingViewController::ListTitleTag);
    // Starts on the same frame as the list title; showAreaName moves it to the right of the
    // title's text once that is known.
    auto areaName = addHeaderLabel(*header, {0, 10, 300, 30}, CustomColor::mintColor());
    areaName->setTag(iPadShoppingViewController::AreaNameTag);
    auto table = container->addSubview(std::make_shared<ui::TableView>(
        ui::Rect{0, HeaderHeight, panelFrame.width(), panelFrame.height() - HeaderHeight}));
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(ui::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    // A band at the bottom: the stored records stay listed above it.
    auto noInternet = ScreenParts::addEmptyListLabel(*root, {0, size.height - 70, size.width, 70});
    noInternet->setBackgroundColor(CustomColor::topBarColor());
    // Pinned to the bottom edge. The container ends 20 points above that edge and the band is 70
    // high, so the band, added later, lies over the container's last 50 points.
    noInternet->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    auto quotasView = root->addSubview(std::make_shared<ui::View>(panelFrame));
    quotasView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Hidden from the start so that the list shows first; quotasClick reveals it.
    quotasView->setHidden(true);
    auto quotasTitle = addHeaderLabel(*quotasView, {0, 10, panelFrame.width(), 30}, ui::Color::whiteColor());
    // The button takes the bottom 50 points and the table stops 10 above it: in a panel 700 high
    // the table runs from 50 to 640 and the button from 650 to 700.
    constexpr double DutyFreeHeight = 50;
    auto quotasTable = quotasView->addSubview(std::make_shared<ui::TableView>(
        ui::Rect{0, HeaderHeight, panelFrame.width(), panelFrame.height() - HeaderHeight - DutyFreeHeight - 10}));
    quotasTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto dutyFree = quotasView->addSubview(std::make_shared<ui::Button>(
        ui::Rect{0, panelFrame.height() - DutyFreeHeight, panelFrame.width(), DutyFreeHeight}));
    dutyFree->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    dutyFree->setBackgroundColor(CustomColor::customePurpleColor());
    dutyFree->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    dutyFree->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 18));

    // With any other owner, or none, the views are still built and returned, but no outlet, data
    // source or action is connected.
    if (auto* screen = dynamic_cast<iPadShoppingViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(title);
        screen->mTable = table;
        screen->mQuotasButton = quotas;
        screen->mNoInternet = noInternet;
        screen->mLoading = loading;
        screen->mQuotasView = quotasView;
        screen->quotasTableView = quotasTable;
        screen->quotasTitleLabel = quotasTitle;
        screen->mDutyFreeButton = dutyFree;
        screen->mViewTabs = tabsRow;
        // These two outlets hold the whole header strip and, inside it, the label with the area's
        // name.
        screen->mTableHeaderShop = header;
        screen->mTableHeaderDomestic = areaName;
        // The screen itself supplies the list's rows, while the allowances table gets its rows
        // from a separate object the screen owns. Both connections are kept in members of the
        // screen, so they end with it at the latest.
        screen->tableDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        screen->quotasTableDelegation = foundation::ScopedDelegation(
            quotasTable, &screen->quotasTableViewDataSource(), &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // The handlers hold the screen by plain pointer: the screen owns these views, and a shared
        // pointer here would make the two keep each other alive.
        menu->addTarget(screen, [screen](ui::Control&) { screen->menuButtonPressed(); }, ui::ControlEventTouchUpInside);
        quotas->addTarget(screen, [screen](ui::Control&) { screen->quotasClick(); }, ui::ControlEventTouchUpInside);
        dutyFree->addTarget(screen, [screen](ui::Control&) { screen->websiteClick(); }, ui::ControlEventTouchUpInside);
        for (const auto& tab : tabs) {
            // A plain pointer again, because a button whose own handler held it by shared pointer
            // would never be freed.
            TaggedButton* button = tab.get();
            tab->addTarget(screen, [screen, button](ui::Control&) { screen->tabsClick(*button); },
                           ui::ControlEventTouchUpInside);
        }
    }
    return {root};
}

} // namespace

void registeriPadShoppingViewNib()
{
    // Each screen's constructor calls this, so a builder that is already there is left alone.
    if (!ui::Nib::exists("iPadShoppingView"))
        ui::Nib::registerBuilder("iPadShoppingView", build);
}
