/*
 * Drives one tablet screen that shows either of two panels in the same place: the shops of one
 * area, or the customs allowances. What is showing is recorded in the controls themselves, as a
 * selected tab or a selected allowances button; tabsClick and quotasClick keep the two exclusive,
 * and viewWillAppear reads them back. The outlets are filled by the interface file's builder, so
 * the methods that use them need a loaded view. Taps inside a row come back through the delegate
 * that cellForRowAtIndexPath sets on each shop button.
 */
#include "shopping/iPadShoppingViewController.h"

#include "core/CustomColor.h"
#include "core/QXANavigationController.h"
#include "core/TitleLabel.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"
#include "shopping/iPadDutyFreeViewController.h"
#include "shopping/iPadShopButtonView.h"
#include "shopping/iPadShopDetailView.h"

#include <string>

iPadShoppingViewController::iPadShoppingViewController(std::string nibName, bool isShop)
    : iPadTabViewController(std::move(nibName))
    , ShopListScreen(isShop, 2, RowHeight)
{
    // Both builders must be registered before the view or a row is first loaded by name. Each
    // screen made calls them again, which does nothing the second time.
    registeriPadShoppingViewNib();
    registeriPadShoppingCellViewNib();
}

TaggedButton* iPadShoppingViewController::tab(int tag) const
{
    // Searches the tab row alone, because the shop buttons in the list's rows also use tag 2. The
    // answer is null while there is no tab row and when the tag belongs to something other than a
    // TaggedButton.
    return mViewTabs ? dynamic_cast<TaggedButton*>(mViewTabs->viewWithTag(tag)) : nullptr;
}

void iPadShoppingViewController::viewDidLoad()
{
    iPadTabViewController::viewDidLoad();
    setTexts();
    // The duty-free catalogue offers the allowances only from the shops.
    if (mIsShop)
        m_quotasObserver = foundation::NotificationCenter::defaultCenter().addObserver(
            "showQuotasView", nullptr, [this](const foundation::Notification&) { showQuotasView(); });
    mQuotasView->setBackgroundColor(CustomColor::backgroundColor());
    quotasTableView->setSeparatorInset({0, 0, 0, 0});
    quotasTableView->setBackgroundColor(ui::Color::clearColor());
    quotasTableView->setBackgroundView(nullptr);
    watchControls();
}

void iPadShoppingViewController::setTexts()
{
    const std::string title = ShopListModel::text(mIsShop ? "shop.title" : "restr.title");
    if (auto* bar = dynamic_cast<TitleLabel*>(view()->viewWithTag(1)))
        bar->setText(title);
    if (auto* listTitle = dynamic_cast<ui::Label*>(view()->viewWithTag(ListTitleTag)))
        listTitle->setText(title);
    setTabTexts();
    mQuotasButton->setTitle(ShopListModel::text("shop.quotas"), ui::ControlStateNormal);
    quotasTitleLabel->setText(ShopListModel::text("shop.quotas"));
    mNoInternet->setText(ShopListModel::text("shops.noconnection"));
    mDutyFreeButton->setTitle(ShopListModel::text("dutyfree.webview.title"), ui::ControlStateNormal);
    // Has to come after the list title gets its text, since the caption's position is measured
    // from that text.
    showAreaName(ShopListModel::text("shops.domestic"));
}

void iPadShoppingViewController::showAreaName(const std::string& caption)
{
    auto* listTitle = dynamic_cast<ui::Label*>(view()->viewWithTag(ListTitleTag));
    auto* areaName = dynamic_cast<ui::Label*>(view()->viewWithTag(AreaNameTag));
    if (!listTitle || !areaName)
        return;
    areaName->setText(caption);
    ui::Rect frame = areaName->frame();
    // Puts the caption 10 points after the end of the title's text, not of its 300-point frame: a
    // title at x 0 whose text is 120 points wide puts the caption at 130.
    frame.origin.x = listTitle->frame().x() + ui::TextMeasure::sizeWithFont(listTitle->text(), listTitle->font()).width + 10;
    areaName->setFrame(frame);
}

void iPadShoppingViewController::viewWillAppear(bool animated)
{
    iPadTabViewController::viewWillAppear(animated);
    mNoInternet->setHidden(true);
    // Null when no tab is selected, as after quotasClick; the first tab then takes its place
    // below.
    TaggedButton* noted = selectedTab();
    // Offline nothing starts and nothing is said: the stored records are listed.
    m_model.load(this);
    mQuotasButton->setHidden(!mIsShop);
    // The button's selected state outlives the disappearance, so the allowances come back if they
    // were showing when the screen was left.
    if (mIsShop && mQuotasButton->isSelected()) {
        quotasClick();
    } else {
        TaggedButton* shown = noted ? noted : tab(ShopListModel::FirstTabTag);
        // Listed here because tabsClick returns before listing when the tab is already selected.
        listArea(shown->marker());
        // Selected already (coming back), so the tab only shows the list again.
        tabsClick(*shown);
    }
    logOpened();
}

void iPadShoppingViewController::viewWillDisappear(bool animated)
{
    iPadTabViewController::viewWillDisappear(animated);
    m_model.cancel();
}

void iPadShoppingViewController::viewDidUnload()
{
    releaseListOutlets();
    m_quotasObserver.reset();
    mTableHeaderDomestic.reset();
    mTableHeaderShop.reset();
    mQuotasView.reset();
    // tab() looks in this view, so it answers null from here on.
    mViewTabs.reset();
}

// Puts the list back in place of the allowances first, and only then checks whether the tab is
// new; a tap on the selected tab therefore changes no area but still brings the list into view.
void iPadShoppingViewController::tabsClick(TaggedButton& tapped)
{
    mQuotasButton->setSelected(false);
    if (auto* container = view()->viewWithTag(ListContainerTag))
        container->setHidden(false);
    mQuotasView->setHidden(true);
    if (tapped.isSelected())
        return;
    showAreaName(tapped.titleForState(ui::ControlStateNormal).value_or(""));
    selectTab(&tapped);
    listArea(tapped.marker());
}

void iPadShoppingViewController::quotasClick()
{
    mNoInternet->setHidden(true);
    if (auto* container = view()->viewWithTag(ListContainerTag))
        container->setHidden(true);
    mQuotasView->setHidden(false);
    mQuotasButton->setSelected(true);
    // With no tab left selected, the next tap on any of them passes the check in tabsClick and
    // lists its area again.
    selectTab(nullptr);
}

void iPadShoppingViewController::showQuotasView()
{
    // The notification can arrive while the view is not loaded, when the outlets that quotasClick
    // dereferences are not set.
    if (mIsShop && isViewLoaded())
        quotasClick();
}

void iPadShoppingViewController::websiteClick()
{
    auto catalogue = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
    presentViewController(std::make_shared<QXANavigationController>(catalogue), true);
}

void iPadShoppingViewController::openShopDetails(const ShopRef& shop)
{
    if (!shop)
        return;
    auto panel = iPadShopDetailView::loadFromNib(this);
    if (!panel)
        return;
    // A shop without an id is opened and logged as 0.
    const auto shopId = shop->id().value_or(0);
    panel->setShopId(int(shopId));
    view()->addSubview(panel);
    services::Analytics::logEvent(mIsShop ? "SHOP_DETAILS_SCREEN_OPENED" : "RESTAURANT_DETAILS_SCREEN_OPENED",
                                  {{mIsShop ? "SHOP_ID" : "RESTAURANT_ID", std::to_string(shopId)}});
}

// A shop button's request for the catalogue takes the same path as the button under the
// allowances.
void iPadShoppingViewController::openDutyFree()
{
    websiteClick();
}

std::shared_ptr<ui::TableViewCell> iPadShoppingViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    if (!cell)
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst(CellIdentifier, this));
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A reused cell still carries another row's shops, so both buttons are set every time. With
    // five shops, row 2 covers indexes 4 and 5: the left button shows the last shop and the right
    // one is hidden.
    for (int side : {0, 1}) {
        auto* button = dynamic_cast<iPadShopButtonView*>(cell->viewWithTag(side + 1));
        if (!button)
            continue;
        const std::size_t index = std::size_t(2 * indexPath.row + side);
        button->setDelegate(this);
        button->setHidden(index >= m_data.size());
        if (index < m_data.size())
            button->setShop(m_data[index]);
    }
    return cell;
}

void iPadShoppingViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}
