/*
 * Shows the phone list of shops or restaurants and opens the page behind a row. Loading the view
 * sets the texts and tab markers, starts the request and then lists the first area from the store,
 * so stored shops appear before the reply does. Row taps and info buttons both go through openRow,
 * which chooses between the duty-free stores and the detail page. Leaving the screen cancels the
 * request.
 */
#include "shopping/ShopViewController.h"

#include "core/CustomColor.h"
#include "core/QXANavigationController.h"
#include "core/TitleLabel.h"
#include "core/Utils.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/QuotasViewController.h"
#include "shopping/ShopCategoryIcon.h"
#include "shopping/ShopDetailViewController.h"

namespace {

// Cell views by tag.
constexpr int ShopIconTag = 1, RestaurantIconTag = 2, NameTag = 3, CategoryTag = 4, InfoTag = 5;

} // namespace

// One shop per table row, so a row number is also an index into the list; openRow and the cell
// code rely on this.
ShopViewController::ShopViewController(std::string nibName, bool isShop)
    : MenuItemViewController(std::move(nibName))
    , ShopListScreen(isShop, 1, RowHeight)
{
    registerShopViewNib();
    registerShopCellNib();
}

ShopViewController::~ShopViewController() = default;

const std::map<std::string, std::string, std::less<>>& ShopViewController::ShopCategory() const
{
    return ShopCategoryIcon::ShopCategory();
}

TaggedButton* ShopViewController::tab(int tag) const
{
    // Null until the tab container is set, which the tab loops of the base class tolerate.
    return segmentButtonsContainerView ? dynamic_cast<TaggedButton*>(segmentButtonsContainerView->viewWithTag(tag))
                                       : nullptr;
}

void ShopViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    // This also gives the tabs their markers, which tabsClick needs below to know the area.
    setTexts();
    mNoInternet->setHidden(true);
    if (mIsShop) {
        ui::Rect frame = mLoading->frame();
        // Puts the spinner to the left of the allowances button. With a 320-point view and a
        // 100-point button its left edge lands at 320 - 100 - 30 = 190. The restaurant list hides
        // that button and keeps the spinner where the interface file put it.
        frame.origin.x = view()->bounds().width() - mQuotasButton->frame().width() - 30;
        mLoading->setFrame(frame);
    }
    // Has to come before load, which locks the controls and starts the spinner through the
    // pointers handed over here.
    watchControls();
    if (!m_model.load(this))
        showMessage("shops.noconnection");
    mQuotasButton->setHidden(!mIsShop);
    if (rightDevidor)
        rightDevidor->setHidden(!mIsShop);
    // Called directly rather than through a touch, so the first area is listed even while the tabs
    // are locked. Since load ran before, a visible spinner or message keeps an empty list from
    // claiming that there is no data.
    if (auto* first = tab(ShopListModel::FirstTabTag))
        tabsClick(*first);
    ShopListModel::sortByName(m_data);
}

void ShopViewController::setTexts()
{
    const std::string title = ShopListModel::text(mIsShop ? "shop.title" : "restr.title");
    // The view with tag 1 may be either kind of label, so both are tried.
    if (auto* bar = dynamic_cast<TitleLabel*>(view()->viewWithTag(1)))
        bar->setText(title);
    else if (auto* label = dynamic_cast<ui::Label*>(view()->viewWithTag(1)))
        label->setText(title);
    setTabTexts();
    mQuotasButton->setTitle(ShopListModel::text("shop.quotas"), ui::ControlStateNormal);
    mQuotasButton->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    mNoInternet->setText(ShopListModel::text("shops.noconnection"));
    if (auto* header = dynamic_cast<ui::ImageView*>(view()->viewWithTag(5)))
        header->setImage(ui::Image::imageNamed(mIsShop ? "shop_head_iPhone.jpg" : "restaurant_head_iPhone.jpg"));
}

void ShopViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    logOpened();
}

void ShopViewController::viewWillDisappear(bool animated)
{
    MenuItemViewController::viewWillDisappear(animated);
    m_model.cancel();
}

void ShopViewController::viewDidUnload()
{
    releaseListOutlets();
}

void ShopViewController::dismissController()
{
    // Inside the menu the base class closes the screen; when presented on its own it dismisses
    // itself. With neither, nothing happens.
    if (menuViewController())
        MenuItemViewController::dismissController();
    else if (presentingViewController())
        dismissViewController(true);
}

void ShopViewController::tabsClick(TaggedButton& tapped)
{
    // Tapping the selected tab again would only read and show the same records.
    if (tapped.isSelected())
        return;
    selectTab(&tapped);
    listArea(tapped.marker());
}

void ShopViewController::quotasClick()
{
    auto quotas = std::make_shared<QuotasViewController>("QuotasViewController");
    quotas->setShowDutyFreeButton(true);
    presentViewController(quotas, true);
}

void ShopViewController::showInfoClick(TaggedButton& button)
{
    // On an info button the marker is the row number set by cellForRowAtIndexPath, not an area as
    // on the tabs.
    openRow(button.marker());
}

void ShopViewController::showDutyFree(unsigned)
{
    auto stores = std::make_shared<DutyFreeStoresViewController>("DutyFreeStoresViewController");
    presentViewController(std::make_shared<QXANavigationController>(stores), true);
}

void ShopViewController::showShop(unsigned shopId)
{
    auto detail = std::make_shared<ShopDetailViewController>("ShopDetailView", int(shopId));
    detail->setMIsShop(mIsShop);
    presentViewController(detail, true);
}

void ShopViewController::openRow(int row)
{
    // A row number can come from a button's marker, so it is checked against the current list
    // before use.
    if (row < 0 || row >= int(m_data.size()))
        return;
    const Shop& shop = *m_data[std::size_t(row)];
    // A record without an id is opened as 0. The duty-free branch ignores the id, as it opens the
    // list of stores.
    const unsigned shopId = unsigned(shop.id().value_or(0));
    // An exact, case-sensitive match: "Duty Free" would open the ordinary detail page.
    if (shop.category() == "duty free")
        showDutyFree(shopId);
    else
        showShop(shopId);
}

void ShopViewController::loginFailedShopRequest(ShopRequest* request)
{
    // Only the current request's failure is logged; the base class makes the same check before it
    // shows the message.
    if (m_model.isCurrent(request))
        foundation::logError2("-[ShopViewController loginFailedShopRequest:]", "shop request failed");
    ShopListScreen::loginFailedShopRequest(request);
}

std::shared_ptr<ui::TableViewCell> ShopViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    if (!cell) {
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst("ShopCell", this));
        // Set once per new cell, since the colour is the same for each row and survives reuse.
        if (auto* name = dynamic_cast<ui::Label*>(cell->viewWithTag(NameTag)))
            name->setTextColor(CustomColor::customePurpleColor());
    }
    // Relies on the list matching the table's last reload, which listArea ensures by reloading
    // right after it replaces the list.
    const Shop& shop = *m_data[std::size_t(indexPath.row)];
    auto* shopIcon = dynamic_cast<ui::ImageView*>(cell->viewWithTag(ShopIconTag));
    auto* restaurantIcon = dynamic_cast<ui::ImageView*>(cell->viewWithTag(RestaurantIconTag));
    // The cell has a separate icon view for each kind of list. The one in use is filled and shown
    // and the other hidden.
    ui::ImageView* icon = mIsShop ? shopIcon : restaurantIcon;
    ui::ImageView* other = mIsShop ? restaurantIcon : shopIcon;
    if (icon) {
        icon->setImage(ShopCategoryIcon::phoneIcon(shop));
        icon->setHidden(false);
    }
    if (other)
        other->setHidden(true);
    if (auto* name = dynamic_cast<ui::Label*>(cell->viewWithTag(NameTag)))
        name->setText(Utils::replaceHtmlEntities(shop.name()));
    if (auto* category = dynamic_cast<ui::Label*>(cell->viewWithTag(CategoryTag)))
        category->setText(shop.category());
    if (auto* info = dynamic_cast<TaggedButton*>(cell->viewWithTag(InfoTag)))
        info->setMarker(indexPath.row);
    return cell;
}

void ShopViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    // Deselected at once, so that the row is not still highlighted when the user comes back.
    tableView.deselectRowAtIndexPath(indexPath, false);
    openRow(indexPath.row);
}
