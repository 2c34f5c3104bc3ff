// The interface file "iPadDutyFreeViewController": the top bar with the back button, the title, the
// search field with its button and the close button (the level sets the field's width and the
// title takes the rest of the bar); the banner (its height set by the level);
// the list with its spinner, its no-result line and the page-loading footer; and the bottom bar with
// the shopping-list caption and count (the whole left part opens the list) and the allowances button.

#include "shopping/iPadDutyFreeViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/TitleLabel.h"
#include "core/iPadPendingScreen.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double BarTop = iPadPendingScreen::StatusBarHeight, BarHeight = iPadPendingScreen::BarHeight;
// The list button and the allowances button share the bottom bar: the list button gets the screen
// width less QuotasWidth, so on a 768 pt wide screen it is 488 pt and the two meet without a gap.
constexpr double BottomHeight = 60, QuotasWidth = 280, FooterHeight = 50;

// Draws the cross when `close` is true, otherwise the back arrow. The drawing block captures
// `close` by value, so it does not depend on this call's stack.
std::shared_ptr<ui::Image> sign(bool close)
{
    return ui::Image::drawn({20, 20}, 2, [close](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        if (close) {
            c.strokeLine({3, 3}, {17, 17});
            c.strokeLine({17, 3}, {3, 17});
        } else {
            // Both strokes share the point (5, 10), which forms the tip of an arrow pointing left.
            c.strokeLine({14, 1}, {5, 10});
            c.strokeLine({5, 10}, {14, 19});
        }
    });
}

// The lens is a circle of radius 6 centred on (8, 8), so its edge on the diagonal lies at about
// 12.24. The handle starts at 12.5 and, with a 2 pt line, joins the ring without entering it.
std::shared_ptr<ui::Image> magnifier()
{
    return ui::Image::drawn({20, 20}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        c.strokeEllipse({2, 2, 12, 12});
        c.strokeLine({12.5, 12.5}, {18, 18});
    });
}

// Builds the banner at its full height, with the name in a label from y 110 to 190.
std::shared_ptr<ui::ImageView> addBanner(ui::View& root, double y, double width)
{
    auto banner = root.addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, y, width, iPadDutyFreeViewController::BannerHeight}));
    banner->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    banner->setImage(ui::Image::imageNamed("purpleBackground"));
    // The label keeps its place when the banner is made lower, so clipping is what cuts it off;
    // without it the name would be drawn over whatever lies below.
    banner->setClipsToBounds(true);
    auto name = banner->addSubview(std::make_shared<ui::Label>(ui::Rect{40, 110, width - 80, 80}));
    name->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    name->setFont(ui::Font::fontWithName("Ardane-Bold", 54));
    name->setTextColor(ui::Color::whiteColor());
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setText(foundation::localizedString("dutyfree.webview.title"));
    return banner;
}

// Creates the whole view tree first and connects it to the screen last. Only the root is returned,
// as everything visible hangs below it.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const ui::Size size = ui::Screen::TabletSize;
    auto root = ScreenParts::root(size);

    auto bar = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, BarTop, size.width, BarHeight}));
    bar->setBackgroundColor(CustomColor::topBarColor());
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto back = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, BarHeight + 10, BarHeight}));
    back->setImage(sign(false), ui::ControlStateNormal);
    auto close = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{size.width - BarHeight - 10, 0, BarHeight + 10, BarHeight}));
    close->setImage(sign(true), ui::ControlStateNormal);
    close->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    // The title's right end and the search field's left end. The title starts 10 pt after the back
    // button, and its width is this value less that start, so it stops exactly here.
    const double fieldRight = close->frame().minX() - iPadDutyFreeViewController::TitleGap;
    auto title = bar->addSubview(
        std::make_shared<TitleLabel>(ui::Rect{BarHeight + 20, 0, fieldRight - BarHeight - 20, BarHeight}));
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    title->setTextColor(ui::Color::whiteColor());
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(iPadDutyFreeViewController::TitleMinimumScale);
    // The field and its button start with zero width at the same x, so the search takes no room
    // until a level widens them. The flexible left margin keeps both at the right end of the bar.
    auto field = bar->addSubview(std::make_shared<ui::ImageView>(ui::Rect{fieldRight, 4, 0, BarHeight - 8}));
    field->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    field->setBackgroundColor(ui::Color::rgb255(60, 60, 60));
    auto search = bar->addSubview(std::make_shared<ui::Button>(ui::Rect{field->frame().maxX(), 4, 0, BarHeight - 8}));
    search->setImage(magnifier(), ui::ControlStateNormal);
    search->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    const double top = bar->frame().maxY();
    auto banner = addBanner(*root, top, size.width);
    const double bottomY = size.height - BottomHeight;
    // The list starts at the same y as the banner and fills the space down to the bottom bar, as
    // if the banner had no height; the level's layout has to separate the two.
    auto table = ScreenParts::addList(*root, {0, top, size.width, bottomY - top});
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto loading = root->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge));
    loading->setCenter({size.width / 2, top + 200});
    loading->setHidesWhenStopped(true);
    auto noResult = ScreenParts::addEmptyListLabel(*root, {40, top + 160, size.width - 80, 60});
    noResult->setHidden(true);

    // The footer is not added to the root. After this function returns, only the screen's
    // loadingFooterView outlet keeps it and its spinner alive.
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, size.width, FooterHeight});
    auto pageLoading = footer->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White));
    pageLoading->setCenter({size.width / 2, FooterHeight / 2});
    pageLoading->setHidesWhenStopped(true);

    auto bottom = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, bottomY, size.width, BottomHeight}));
    bottom->setBackgroundColor(ui::Color::rgb255(45, 45, 45));
    bottom->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    auto list = bottom->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, size.width - QuotasWidth, BottomHeight}));
    auto caption = list->addSubview(std::make_shared<ui::Label>(ui::Rect{20, 0, 200, BottomHeight}));
    caption->setTextColor(ui::Color::whiteColor());
    // The caption and the count lie inside the list button. With interaction off they let touches
    // through, so a tap on the text also opens the list.
    caption->setUserInteractionEnabled(false);
    auto count = list->addSubview(std::make_shared<ui::Label>(ui::Rect{230, 0, 80, BottomHeight}));
    count->setUserInteractionEnabled(false);
    auto quotas = bottom->addSubview(std::make_shared<ui::Button>(ui::Rect{size.width - QuotasWidth, 0, QuotasWidth, BottomHeight}));
    quotas->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    quotas->setBackgroundColor(CustomColor::customePurpleColor());
    quotas->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    quotas->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 18));

    // For a null owner or one of another class the cast gives null: the views are still built and
    // returned, but no outlet, table link or button action is set.
    if (auto* screen = dynamic_cast<iPadDutyFreeViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(title);
        screen->dutyFreeTable = table;
        screen->countLabel = count;
        screen->listCaption = caption;
        screen->noResultLabel = noResult;
        screen->backButton = back;
        screen->closeButton = close;
        screen->listButton = list;
        screen->searchButton = search;
        screen->quotasButton = quotas;
        screen->searchBackground = field;
        screen->bannerView = banner;
        screen->loadingFooterView = footer;
        screen->loadingIndicator = loading;
        screen->pageLoadingIndicator = pageLoading;
        // One object ties the table to the screen as both data source and delegate. The screen
        // holds it, so the link ends with the screen even if the table is still shared elsewhere.
        screen->tableDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // Turns a screen method without arguments into a button handler that ignores the sender.
        // It captures a plain pointer, since an owning one would close a ring from screen to view
        // to button and back; the handlers may therefore run only while the screen exists.
        auto action = [screen](void (iPadDutyFreeViewController::*member)()) {
            return [screen, member](ui::Control&) { (screen->*member)(); };
        };
        back->addTarget(screen, action(&iPadDutyFreeViewController::backClick), ui::ControlEventTouchUpInside);
        close->addTarget(screen, action(&iPadDutyFreeViewController::closeClick), ui::ControlEventTouchUpInside);
        list->addTarget(screen, action(&iPadDutyFreeViewController::openListClick), ui::ControlEventTouchUpInside);
        search->addTarget(screen, action(&iPadDutyFreeViewController::searchAction), ui::ControlEventTouchUpInside);
        quotas->addTarget(screen, action(&iPadDutyFreeViewController::showQuotas), ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

// Can be called repeatedly: once the name is registered, later calls change nothing. The name must
// match the screen's default `nibName`.
void registeriPadDutyFreeViewControllerNib()
{
    if (!ui::Nib::exists("iPadDutyFreeViewController"))
        ui::Nib::registerBuilder("iPadDutyFreeViewController", build);
}
