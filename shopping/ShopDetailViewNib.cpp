// The interface file "ShopDetailView": the top bar with the close chevron and the shop's name, the
// scrolled content (logo, product pictures, description, location map), the opening hours in the
// band below it and the telephone button at the bottom.

#include "shopping/ShopDetailViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenTopBar.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;
constexpr double PhoneHeight = 44;
constexpr double PhoneMargin = 10;
constexpr double ContentTop = ScreenTopBar::Top + ScreenTopBar::Height;
// What the fixed bands leave of the 568 points: 568 - 73 - 44 - 20 = 431, less ContentTop. The
// hours table therefore runs from 431 to 504 and the button from 514 to 558, with 10 points free
// above and below it.
constexpr double ContentHeight =
    Height - ContentTop - ShopDetailViewController::HoursBand - PhoneHeight - 2 * PhoneMargin;

// Makes the view tree on a 320 by 568 canvas and, when `owner` is the detail page, hands it the
// outlets. With another owner, or null, the root is still returned, but no outlet is set and no
// button handler attached.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto bar = ScreenTopBar::addTo(*root);
    bar->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 20));

    auto content = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, ContentTop, Width, ContentHeight}));
    content->setBackgroundColor(ui::Color::clearColor());
    // The content takes up the extra height of a taller screen, while the table and the button
    // keep their heights and have a flexible top margin. At 667 points the content grows by 99 and
    // both bands move down by 99.
    content->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto logo = content->addSubview(std::make_shared<Image>(ui::Rect{60, 0, 200, 80}));
    logo->setBackgroundColor(ui::Color::clearColor());
    // No picture has arrived yet, hence the height of 0. The description's height of 1 and the
    // map's top at 91 are likewise starting values until the page lays its content out.
    auto photos = content->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, 80, Width, 0}));
    photos->setBackgroundColor(ui::Color::clearColor());
    auto descr = content->addSubview(std::make_shared<web::WebView>(ui::Rect{10, 90, Width - 20, 1}));
    descr->setBackgroundColor(ui::Color::clearColor());
    descr->setTextColor(ui::Color::whiteColor());
    auto map = content->addSubview(std::make_shared<Image>(ui::Rect{10, 91, Width - 20, 160}));
    map->setBackgroundColor(ui::Color::clearColor());

    auto table = root->addSubview(std::make_shared<ui::TableView>(
        ui::Rect{20, ContentTop + ContentHeight, Width - 40, ShopDetailViewController::HoursBand}));
    table->setBackgroundColor(ui::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    // The hours have a fixed band: five rows of HoursRowHeight take 70 of its 73 points, and a
    // sixth would not fit.
    table->setScrollEnabled(false);
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    auto phone = root->addSubview(std::make_shared<ui::Button>(
        ui::Rect{PhoneMargin, Height - PhoneHeight - PhoneMargin, Width - 2 * PhoneMargin, PhoneHeight}));
    phone->setBackgroundColor(CustomColor::customePurpleColor());
    phone->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    phone->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 18));
    phone->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    if (auto* screen = dynamic_cast<ShopDetailViewController*>(owner)) {
        screen->setView(root);
        screen->mTitle = bar->titleLabel();
        screen->mContent = content;
        screen->mLogo = logo;
        screen->mPhotos = photos;
        screen->mDescr = descr;
        screen->mMap = map;
        screen->mTable = table;
        screen->mPhone = phone;
        screen->descriptionDelegation = foundation::ScopedDelegation(descr, screen, &web::WebView::setDelegate);
        screen->tableDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // The handlers capture the page as a plain pointer. The page shares ownership of its
        // views, so a shared pointer held by a button would close a cycle and keep both alive.
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->closeClick(); },
                                     ui::ControlEventTouchUpInside);
        phone->addTarget(screen, [screen](ui::Control&) { screen->phoneClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerShopDetailViewNib()
{
    // Repeated calls keep the first registration.
    if (!ui::Nib::exists("ShopDetailView"))
        ui::Nib::registerBuilder("ShopDetailView", build);
}
