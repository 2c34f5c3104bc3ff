// The interface file "ShopView": the top bar (title, tag 1), the header picture (tag 5), the three
// area tabs (tags 2 to 4), a strip with the spinner, the divider and the allowances button, and the
// list with the notice band (no connection, an error or no data) at the bottom.

#include "shopping/ShopViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// The bands stack downwards from the top bar: 100 for the picture, 40 for the tabs and 36 for the
// strip, so the list starts 176 pt below the bar. The notice takes no place in this stack, because
// it lies over the list's end.
constexpr double HeaderHeight = 100, TabsHeight = 40, StripHeight = 36, QuotasWidth = 190, NoticeHeight = 56;

// Gives a small picture of one flat colour, which looks the same stretched over a button of
// another size. As a background picture it can differ by control state, which the tabs use to show
// the selected area.
std::shared_ptr<ui::Image> solid(ui::Color color)
{
    return ui::Image::drawn({4, 4}, 1, [color](ui::GraphicsContext& c) {
        c.setFillColor(color);
        c.fillRect({0, 0, 4, 4});
    });
}

// `index` picks both the place in the row and the entry of ShopListModel::Tabs that supplies the
// tag, so it must be valid for that table. On a 320 pt wide screen a tab is about 106.67 wide and
// index 2 starts at about 213.33.
std::shared_ptr<TaggedButton> addTab(ui::View& container, int index, double width)
{
    auto tab = container.addSubview(std::make_shared<TaggedButton>(ui::Rect{index * width, 0, width, TabsHeight}));
    tab->setTag(ShopListModel::Tabs[std::size_t(index)].tag);
    tab->setBackgroundImage(solid(ui::Color::rgb255(45, 45, 45)), ui::ControlStateNormal);
    tab->setBackgroundImage(solid(CustomColor::customePurpleColor()), ui::ControlStateSelected);
    tab->setTitleColor(ui::Color::rgb255(200, 200, 200), ui::ControlStateNormal);
    tab->setTitleColor(ui::Color::whiteColor(), ui::ControlStateSelected);
    tab->setTitleColor(ui::Color::rgb255(110, 110, 110), ui::ControlStateDisabled);
    tab->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 14));
    // Width and both side margins flex together, so the tabs share a change of the container's
    // width instead of overlapping or leaving a gap.
    tab->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleLeftMargin
                             | ui::AutoresizingFlexibleRightMargin);
    return tab;
}

std::vector<std::shared_ptr<ui::View>> buildView(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::main().bounds().size;
    auto root = ScreenParts::root(size);
    auto bar = ScreenTopBar::addTo(*root);
    bar->titleLabel()->setTag(1);
    double y = ScreenTopBar::Top + ScreenTopBar::Height;

    auto header = root->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, y, size.width, HeaderHeight}));
    // The header is not among the outlets set below, so this tag is the way to find it in the
    // view.
    header->setTag(5);
    header->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill can draw the picture larger than its frame; without clipping it would spill over
    // the neighbouring bands.
    header->setClipsToBounds(true);
    header->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    y += HeaderHeight;

    auto tabs = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, y, size.width, TabsHeight}));
    tabs->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    std::vector<std::shared_ptr<TaggedButton>> tabButtons;
    for (int i = 0; i < 3; ++i)
        tabButtons.push_back(addTab(*tabs, i, size.width / 3));
    y += TabsHeight;

    auto strip = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, y, size.width, StripHeight}));
    strip->setBackgroundColor(CustomColor::topBarColor());
    strip->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // The button is a sibling of the strip at the same height, not its child, so it has to be
    // added after the strip to lie on top of it.
    auto quotas = root->addSubview(
        std::make_shared<ui::Button>(ui::Rect{size.width - QuotasWidth, y, QuotasWidth, StripHeight}));
    quotas->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    quotas->setTitleColor(ui::Color::rgb255(110, 110, 110), ui::ControlStateDisabled);
    quotas->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    // On a 320 pt wide screen the button starts at 130 and this line at 129. The inset of 6 above
    // and below leaves 24 of the strip's 36 pt.
    auto divider = root->addSubview(
        std::make_shared<ui::ImageView>(ui::Rect{size.width - QuotasWidth - 1, y + 6, 1, StripHeight - 12}));
    divider->setImage(solid(ui::Color::rgb255(90, 90, 90)));
    divider->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    auto loading = root->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    loading->setFrame({size.width - 30, y + (StripHeight - 20) / 2, 20, 20});
    loading->setHidesWhenStopped(true);
    y += StripHeight;

    auto table = ScreenParts::addList(*root, {0, y, size.width, size.height - y});
    // The notice is a band at the bottom: the stored records stay listed above it.
    auto noInternet = ScreenParts::addEmptyListLabel(*root, {0, size.height - NoticeHeight, size.width, NoticeHeight});
    noInternet->setBackgroundColor(CustomColor::topBarColor());
    noInternet->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    // An owner of another class, or none, still gets the finished view, but no outlets and no
    // actions are set.
    if (auto* screen = dynamic_cast<ShopViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->mTable = table;
        screen->mQuotasButton = quotas;
        screen->rightDevidor = divider;
        screen->mNoInternet = noInternet;
        screen->mLoading = loading;
        screen->segmentButtonsContainerView = tabs;
        screen->tableDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
        quotas->addTarget(screen, [screen](ui::Control&) { screen->quotasClick(); }, ui::ControlEventTouchUpInside);
        for (const auto& tab : tabButtons) {
            // The handler holds a raw pointer to its own tab; a shared one would make the button
            // keep itself alive.
            TaggedButton* button = tab.get();
            tab->addTarget(screen, [screen, button](ui::Control&) { screen->tabsClick(*button); },
                           ui::ControlEventTouchUpInside);
        }
    }
    return {root};
}

} // namespace

void registerShopViewNib()
{
    // Repeated calls are harmless, since an existing builder is kept.
    if (!ui::Nib::exists("ShopView"))
        ui::Nib::registerBuilder("ShopView", buildView);
}
