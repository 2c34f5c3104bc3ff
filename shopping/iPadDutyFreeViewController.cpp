/*
 * Browses the duty-free shops in up to four levels, stores, categories, subcategories and
 * products, with one controller on the navigation stack for each level. A level is described by
 * m_dataDictionary: setting it clears the old rows and, except for the built-in stores, sends a
 * request whose reply fills m_dataArray. The table methods read that array according to
 * tableType(), and a tapped row pushes the next level or opens the product. The products level
 * also loads further pages on scrolling. A level can be set, and even answered, before its view is
 * loaded, so viewDidLoad catches up with whatever has happened.
 */
#include "shopping/iPadDutyFreeViewController.h"

#include "core/CustomColor.h"
#include "core/TextAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeCategoryCell.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/ProductRows.h"
#include "shopping/ShopDutyFreeCell.h"
#include "shopping/ShoppingListToggle.h"
#include "shopping/StoreType.h"
#include "shopping/iPadDutyFreeProductView.h"

#include <algorithm>
#include <charconv>

namespace {

// Keys of the dictionary that describes a level. pushLevel's callers fill in only what the next
// level needs: the category id appears from the subcategories on, the subcategory id at the
// products.
constexpr const char* TitleKey = "kDutyFreeTitleKey";
constexpr const char* TableTypeKey = "kDutyFreeTableTypeKey";
constexpr const char* StoreIdKey = "kDutyFreeStoreIdKey";
constexpr const char* CategoryIdKey = "kDutyFreeCategoryIdKey";
constexpr const char* SubcategoryIdKey = "kDutyFreeSubcategoryIdKey";

// The numbers match the strings stored under TableTypeKey, "1" to "4". tableType() checks its
// range against the first and last of them, so a new level has to keep the values contiguous.
enum TableType : long { Stores = 1, Categories = 2, Subcategories = 3, Products = 4 };

constexpr double StoresHeaderHeight = 30;
// Used for the levels whose viewForHeaderInSection returns no view.
constexpr double NoHeaderHeight = 0.01;

// Works byte by byte. The characters pass as unsigned char because std::toupper is undefined for
// negative values, which bytes of accented letters can have as plain char.
std::string upperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// A missing key reads as an empty string, and the lookup does not add the key to the dictionary.
std::string text(const foundation::Dictionary& dictionary, const char* key)
{
    auto found = dictionary.find(key);
    if (found == dictionary.end())
        return {};
    return found->second.stringValue();
}

} // namespace

// The stores are filled in here, so the first level needs no request. The interface files are
// registered here too, before a view or cell is loaded from them.
iPadDutyFreeViewController::iPadDutyFreeViewController(std::string nibName, bool isAlcohol)
    : DutyFreeBaseViewController(std::move(nibName))
    , m_isAlcohol(isAlcohol)
    , m_storesArray(DutyFreeStoresViewController::builtInStores())
{
    registeriPadDutyFreeViewControllerNib();
    registerShopDutyFreeCellNib();
    registerDutyFreeCategoryCellNib();
}

// Reads the level out of the dictionary on each call, so there is no second copy to keep in step.
// The whole text must be a number from 1 to 4: "3" gives 3, while "3x", "7" or a missing key give
// 0, which stands for no level.
long iPadDutyFreeViewController::tableType() const
{
    const std::string type = text(m_dataDictionary, TableTypeKey);
    long value = 0;
    auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), value);
    if (error != std::errc() || end != type.data() + type.size() || value < Stores || value > Products)
        return 0;
    return value;
}

// Files the request before the caller starts it, so that takeRequest can find it when the reply
// comes. The reference returned is to the request itself, not to the vector's slot, and stays good
// when more requests are added.
DutyFreeRequest& iPadDutyFreeViewController::newRequest()
{
    m_requests.push_back(DutyFreeRequest::initWithDelegate(this));
    m_requestDelegations.push_back(cancelling(m_requests.back()));
    return *m_requests.back();
}

void iPadDutyFreeViewController::cancelRequests()
{
    // The delegations go first, while the requests they belong to are still held.
    m_requestDelegations.clear();
    m_requests.clear();
    // This is a bare pointer into m_requests and must not outlast the objects there.
    m_pageRequest = nullptr;
}

// Every reply passes through here once. False means the request is not one of the current ones,
// because it was cancelled, already answered or null, and the caller then ignores the reply.
// Erasing may destroy the request, so callers must not use it afterwards.
bool iPadDutyFreeViewController::takeRequest(DutyFreeRequest* request)
{
    auto found = std::find_if(m_requests.begin(), m_requests.end(),
                              [request](const DutyFreeRequestRef& kept) { return kept.get() == request; });
    if (found == m_requests.end())
        return false;
    m_requests.erase(found);
    if (m_pageRequest == request)
        m_pageRequest = nullptr;
    return true;
}

// Starts a level from nothing. The old requests are cancelled before the rows are cleared, so that
// a late reply for the previous level cannot add its rows to the new one. For the products level
// the store id must already be set.
void iPadDutyFreeViewController::setDataDictionary(foundation::Dictionary dataDictionary)
{
    cancelRequests();
    m_dataArray.clear();
    m_paging.reset();
    m_dataDictionary = std::move(dataDictionary);

    const long type = tableType();
    // The outlets are tested because pushLevel calls this before the new controller's view is
    // loaded; viewDidLoad then sets the same states again.
    if (backButton)
        backButton->setHidden(type == Stores);
    switch (type) {
    case Stores:
        if (dutyFreeTable)
            dutyFreeTable->reloadData();
        break;
    case Categories:
        newRequest().getMainCategoriesForStoreId(text(m_dataDictionary, StoreIdKey));
        break;
    case Subcategories:
        newRequest().getSubCategoriesForStoreId(text(m_dataDictionary, StoreIdKey),
                                                text(m_dataDictionary, CategoryIdKey));
        break;
    case Products:
        // The store comes from m_storeID here, not from the dictionary as at the two levels above.
        // The first page starts at 0; later ones get their start from m_paging.
        newRequest().getProductsForStoreId(m_storeID, text(m_dataDictionary, CategoryIdKey),
                                           text(m_dataDictionary, SubcategoryIdKey), PageSize, 0);
        break;
    default:
        break;
    }
    if (loadingIndicator) {
        // The list of requests is checked as well as the type, so a dictionary without a valid
        // level, which sends nothing, does not leave the indicator turning.
        if (type == Stores || m_requests.empty())
            loadingIndicator->stopAnimating();
        else
            loadingIndicator->startAnimating();
    }
}

void iPadDutyFreeViewController::viewDidLoad()
{
    DutyFreeBaseViewController::viewDidLoad();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);

    const auto captionFont = ui::Font::fontWithName("Ardane-Bold", 18);
    listCaption->setFont(captionFont);
    listCaption->setText(foundation::localizedString("dutyfree.shoppinglist.title"));
    auto frame = listCaption->frame();
    // The caption is cut to the width of its translated text so that the count can follow
    // directly. A caption at x 20 that measures 150 ends at 170, and the count starts at 176.
    frame.size.width = safeSizeWithFont(listCaption->text(), captionFont, {1000, frame.height()},
                                        ui::LineBreakMode::WordWrap).width;
    listCaption->setFrame(frame);
    countLabel->setFont(captionFont);
    countLabel->setTextColor(CustomColor::customePurpleColor());
    auto countFrame = countLabel->frame();
    countFrame.origin.x = frame.maxX() + 6;
    countLabel->setFrame(countFrame);

    dutyFreeTable->setBackgroundView(nullptr);
    prepareProductTable(*dutyFreeTable);

    if (auto picture = ui::Image::imageNamed("search_bar.png")) {
        const auto size = picture->size();
        // The caps take half of the picture, so the ends keep their shape and only the middle is
        // stretched to the field's width.
        searchBackground->setImage(picture->stretchableImageWithLeftCapWidth(size.width / 2, size.height / 2));
    }
    searchButton->setHidden(true);

    quotasButton->setTitle(upperCased(foundation::localizedString("shop.quotas")), ui::ControlStateNormal);
    noResultLabel->setText(foundation::localizedString("shops.nodata"));
    noResultLabel->setHidden(true);

    // A controller made without a dictionary becomes the stores level. Pushed ones already have
    // theirs and keep it, along with the request it started. This has to come before the lines
    // below, which read the level.
    if (m_dataDictionary.empty())
        setDataDictionary({{TitleKey, foundation::localizedString("dutyfree.webview.title")}, {TableTypeKey, "1"}});
    quotasButton->setHidden(tableType() != Stores);
    backButton->setHidden(tableType() == Stores);
    // A request still open means the level is loading. With none open, an empty level other than
    // the stores has already had its answer.
    if (!m_requests.empty())
        loadingIndicator->startAnimating();
    else if (tableType() != Stores && m_dataArray.empty())
        noResultLabel->setHidden(false); // the level's reply came before its view
}

void iPadDutyFreeViewController::viewWillAppear(bool animated)
{
    DutyFreeBaseViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    // The list may have changed on another screen since this one was last seen.
    updateCounter();
    if (titleLabel())
        titleLabel()->setText(text(m_dataDictionary, TitleKey));
    // The banner belongs to the stores level and the search to the two category levels; the
    // products level shows neither.
    showBanner(tableType() == Stores);
    showSearchBar(tableType() == Categories || tableType() == Subcategories, false);
    // The flag is raised in viewDidDisappear and lowered here, so each return to the screen
    // reloads the table once and the rows reflect changes made elsewhere.
    if (m_reloadWhenComeBack) {
        m_reloadWhenComeBack = false;
        dutyFreeTable->reloadData();
    }
}

void iPadDutyFreeViewController::viewDidDisappear(bool animated)
{
    DutyFreeBaseViewController::viewDidDisappear(animated);
    m_reloadWhenComeBack = true;
}

void iPadDutyFreeViewController::showBanner(bool show)
{
    m_bannerHeight = show ? BannerHeight : 0;
    layoutLevel();
}

// The unnamed second argument is ignored: the new width takes effect at once.
void iPadDutyFreeViewController::showSearchBar(bool show, bool)
{
    m_searchWidth = show ? SearchWidth : 0;
    searchButton->setHidden(!show);
    layoutLevel();
}

void iPadDutyFreeViewController::updateCounter()
{
    if (countLabel)
        countLabel->setText(countText());
}

// The banner pushes the table down by its height; the search field and its button take their width
// from the field's right end, and the title the rest of the bar.
void iPadDutyFreeViewController::layoutLevel()
{
    // Before the outlets are connected only the height and width asked for are kept; the next call
    // with a view applies them.
    if (!bannerView || !dutyFreeTable || !closeButton)
        return;
    auto banner = bannerView->frame();
    banner.size.height = m_bannerHeight;
    bannerView->setFrame(banner);
    bannerView->setHidden(m_bannerHeight <= 0);
    auto table = dutyFreeTable->frame();
    // The bottom edge is read before the top moves, so the table shrinks instead of sliding off
    // the screen. A table from 100 to 900 under a banner ending at 180 becomes 720 high.
    const double bottom = table.maxY();
    table.origin.y = banner.maxY();
    table.size.height = std::max(0.0, bottom - table.origin.y);
    dutyFreeTable->setFrame(table);

    // Everything is measured leftwards from the close button. If that stood at 700 with a gap of
    // 10 and a search width of 200, the field would run from 490 to 690 and the title would end at
    // 480. Without the search the title would reach 690.
    const double fieldRight = closeButton->frame().minX() - TitleGap;
    auto field = searchBackground->frame();
    field.origin.x = fieldRight - m_searchWidth;
    field.size.width = m_searchWidth;
    searchBackground->setFrame(field);
    searchBackground->setHidden(m_searchWidth <= 0);
    auto button = searchButton->frame();
    button.origin.x = field.minX();
    button.size.width = m_searchWidth;
    searchButton->setFrame(button);
    if (auto* title = titleLabel().get()) {
        auto frame = title->frame();
        // The lower limit of 0 keeps the width from going negative when the search leaves the
        // title no room.
        frame.size.width = std::max(0.0, (m_searchWidth > 0 ? field.minX() - TitleGap : fieldRight) - frame.x());
        title->setFrame(frame);
    }
}

void iPadDutyFreeViewController::backClick()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void iPadDutyFreeViewController::closeClick()
{
    DutyFreeNavigation::close(*this);
}

void iPadDutyFreeViewController::openListClick()
{
    DutyFreeNavigation::openList(*this, std::nullopt);
}

void iPadDutyFreeViewController::searchAction()
{
    DutyFreeNavigation::openSearch(*this, m_storeID, m_storeType);
}

void iPadDutyFreeViewController::showQuotas()
{
    // The notification is posted from the callback handed to close. It captures nothing, so it
    // does not depend on this controller still existing.
    DutyFreeNavigation::close(*this, [] { foundation::NotificationCenter::defaultCenter().post("showQuotasView"); });
}

void iPadDutyFreeViewController::infoClick(ui::Button& sender)
{
    // The button's tag is the row. A negative tag turns into a very large number in this cast, so
    // the single comparison below rejects it as well as a row past the end.
    const auto row = std::size_t(sender.tag());
    if (tableType() != Products || row >= m_dataArray.size())
        return;
    // A row that is not a dictionary gives null and opens nothing.
    if (const auto* product = m_dataArray[row].dictionary())
        showProduct(*product);
}

void iPadDutyFreeViewController::showProduct(const foundation::Dictionary& product)
{
    auto panel = iPadDutyFreeProductView::loadFromNib(this);
    if (!panel)
        return;
    view()->addSubview(panel);
    panel->updateWithDictionary(product);
}

// Adds the product to the shopping list or takes it off, after the same check of the tag as in
// infoClick.
void iPadDutyFreeViewController::noteClick(ui::Button& sender)
{
    const auto row = std::size_t(sender.tag());
    if (tableType() != Products || row >= m_dataArray.size())
        return;
    // The alcohol mark goes onto the list only; the level's row stays as the store sent it.
    foundation::Value marked = m_dataArray[row];
    ShoppingListToggle::toggle(sender, marked, m_storeID, m_storeType, m_isAlcohol);
    // Has to follow the toggle, or the label would show the count from before it.
    updateCounter();
}

// Creates the next level's controller and starts its request before pushing it, so loading runs
// during the transition. Without a navigation controller the new controller is simply released on
// return.
void iPadDutyFreeViewController::pushLevel(foundation::Dictionary dictionary, bool isAlcohol)
{
    auto next = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", isAlcohol);
    // The store's type and id go in before the dictionary, because setDataDictionary sends the
    // products request at once with m_storeID.
    next->setStoreType(m_storeType);
    next->setStoreID(m_storeID);
    next->setDataDictionary(std::move(dictionary));
    if (auto* navigation = navigationController())
        navigation->pushViewController(next, true);
}

int iPadDutyFreeViewController::numberOfSectionsInTableView(ui::TableView&)
{
    switch (tableType()) {
    case Stores:
        return int(m_storesArray.size());
    case Products:
        // An empty products level has no section at all, which is why appendProducts inserts a
        // section, not rows, when the first products arrive in a page reply.
        return m_dataArray.empty() ? 0 : 1;
    default:
        return 1;
    }
}

int iPadDutyFreeViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    // Only the stores level has several sections; the other levels keep their rows in the one flat
    // array.
    if (tableType() == Stores)
        return section >= 0 && section < int(m_storesArray.size()) ? int(m_storesArray[std::size_t(section)].size())
                                                                   : 0;
    return int(m_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> iPadDutyFreeViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    ui::IndexPath indexPath)
{
    const long type = tableType();
    std::shared_ptr<ui::TableViewCell> made;
    if (type == Stores) {
        // The two indexes are used unchecked and rely on the table asking only for rows that the
        // counting methods above have reported.
        made = ShopDutyFreeCell::forStore(tableView, this,
                                          m_storesArray[std::size_t(indexPath.section)][std::size_t(indexPath.row)]);
    } else if (type == Categories || type == Subcategories) {
        auto cell = tableView.dequeueReusableCell<DutyFreeCategoryCell>(DutyFreeCategoryCell::ReuseIdentifier);
        if (!cell) {
            cell = DutyFreeCategoryCell::loadFromNib(this);
            // Done once, when the cell is made; a reused cell keeps these settings. The count's
            // text is therefore set further down for subcategories only, since categories hide
            // that label.
            if (type == Categories)
                cell->productsCountLabel->setHidden(true);
            else
                cell->categoryNameLabel->setNumberOfLines(50);
        }
        const auto& row = m_dataArray[std::size_t(indexPath.row)];
        cell->categoryNameLabel->setText(row["name"].stringValue());
        if (type == Subcategories)
            cell->productsCountLabel->setText(std::to_string(row["count"].integerValue()));
        made = cell;
    } else {
        // An invalid level would end up here too, but it sends no request, so its array stays
        // empty and no cell is asked for.
        auto cell = dequeueProductCell(tableView);
        ProductRows::configureCell(*cell, m_dataArray[std::size_t(indexPath.row)], indexPath.row, m_storeID,
                                   m_storeType, m_isAlcohol);
        made = cell;
    }
    made->setBackgroundColor(ui::Color::clearColor());
    return made;
}

double iPadDutyFreeViewController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath)
{
    return tableType() == Stores ? ShopDutyFreeCell::Height : ui::TableView::automaticDimension;
}

double iPadDutyFreeViewController::heightForHeaderInSection(ui::TableView&, int)
{
    // The stores header has to match the height of the view built in viewForHeaderInSection, which
    // uses the same constant.
    return tableType() == Stores ? StoresHeaderHeight : NoHeaderHeight;
}

std::shared_ptr<ui::View> iPadDutyFreeViewController::viewForHeaderInSection(ui::TableView& tableView, int section)
{
    if (tableType() != Stores)
        return nullptr;
    const double width = tableView.bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, StoresHeaderHeight});
    auto label = header->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 2, width, StoresHeaderHeight}));
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 18));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    // Section 0 is arrival and the next one departure. didSelectRowAtIndexPath makes the same
    // choice for the title, so the two must change together.
    label->setText(upperCased(foundation::localizedString(section == 0 ? "dutyfree.arrival" : "dutyfree.departure")));
    return header;
}

double iPadDutyFreeViewController::heightForFooterInSection(ui::TableView&, int)
{
    // The same condition decides the view in viewForFooterInSection, so the space and the loading
    // line come and go together. Without the outlet the height is 0.
    if (tableType() == Products && moreItemsAvailable() && loadingFooterView)
        return loadingFooterView->frame().height();
    return 0;
}

std::shared_ptr<ui::View> iPadDutyFreeViewController::viewForFooterInSection(ui::TableView&, int)
{
    return tableType() == Products && moreItemsAvailable() ? loadingFooterView : nullptr;
}

// Takes the user one level down. Each branch builds the next level's dictionary from the tapped
// row and the ids collected so far; a product opens its own screen instead.
void iPadDutyFreeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    const long type = tableType();
    const std::string storeId = text(m_dataDictionary, StoreIdKey);
    if (type == Stores) {
        tableView.deselectRowAtIndexPath(indexPath, true);
        const auto& store = m_storesArray[std::size_t(indexPath.section)][std::size_t(indexPath.row)];
        // Type and id are stored on this controller first because pushLevel copies them from here
        // to the next one.
        m_storeType = favoriteStoreType(indexPath);
        m_storeID = store["code"].stringValue();
        const std::string direction =
            foundation::localizedString(indexPath.section == 1 ? "dutyfree.departure" : "dutyfree.arrival");
        // A store named Main with the type Perfume is titled "Main (departure, Perfume)", with the
        // direction word in the user's language.
        pushLevel({{TitleKey, store["name"].stringValue() + " (" + direction + ", " + store["type"].stringValue() + ")"},
                   {TableTypeKey, "2"},
                   {StoreIdKey, m_storeID}},
                  false);
    } else if (type == Categories) {
        tableView.deselectRowAtIndexPath(indexPath, false);
        const auto& row = m_dataArray[std::size_t(indexPath.row)];
        // A category row without a code passes on an empty category id.
        pushLevel({{TitleKey, row["name"].stringValue()},
                   {TableTypeKey, "3"},
                   {StoreIdKey, storeId},
                   {CategoryIdKey, DutyFreeRecords::code(row).value_or("")}},
                  false);
    } else if (type == Subcategories) {
        tableView.deselectRowAtIndexPath(indexPath, false);
        const std::string name = m_dataArray[std::size_t(indexPath.row)]["name"].stringValue();
        // A subcategory is identified by its name, which therefore serves both as the title and as
        // the id in the products request.
        pushLevel({{TitleKey, name},
                   {TableTypeKey, "4"},
                   {StoreIdKey, storeId},
                   {CategoryIdKey, text(m_dataDictionary, CategoryIdKey)},
                   {SubcategoryIdKey, name}},
                  m_isAlcohol);
    } else if (type == Products) {
        DutyFreeProductInformationViewController::pushForProduct(*this, m_storeID,
                                                                 m_dataArray[std::size_t(indexPath.row)], m_storeType);
    }
}

void iPadDutyFreeViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (tableType() != Products)
        return;
    // Scrolling calls this many times, so the cheap tests come first and most calls end here,
    // before the paging is touched.
    if (!ProductRows::scrolledToEnd(scrollView))
        return;
    // An empty answer means there is no page to ask for now. Once a page is handed out, pageEnded
    // must be called for it, whether it succeeds or fails, before a later scroll can go on.
    const auto next = m_paging.askNextPage();
    if (!next)
        return;
    if (pageLoadingIndicator)
        pageLoadingIndicator->startAnimating();
    auto& request = newRequest();
    // Marked before the request is sent, so that its reply is recognised as a page even if it
    // comes during the call.
    m_pageRequest = &request;
    request.getProductsForStoreId(m_storeID, text(m_dataDictionary, CategoryIdKey),
                                  text(m_dataDictionary, SubcategoryIdKey), PageSize, *next);
}

// Adds a reply's products to the level. For the first load only the array changes and requestEnded
// reloads the table; a later page changes the table here, so the rows on screen stay where they
// are.
void iPadDutyFreeViewController::appendProducts(const foundation::Value& data, bool pageReply)
{
    auto page = DutyFreeRecords::resultPage(data);
    // Must come before the append, which moves the results out of the page.
    m_paging.readPage(page);
    // Asked before the append: the table counts from the data source when it has not laid out yet.
    const bool wasEmpty = m_dataArray.empty();
    const auto added = ProductRows::append(m_dataArray, std::move(page.results));
    if (pageReply && dutyFreeTable) {
        if (!added.empty() && wasEmpty) {
            // The section count goes from 0 to 1 here, so the whole section is inserted. Inserting
            // rows would refer to a section the table does not have yet.
            dutyFreeTable->insertSections({0}, ui::TableViewRowAnimation::None);
        } else if (!added.empty()) {
            // The index paths are those the append reports. With 20 rows held and 5 added, rows 20
            // to 24 are inserted.
            dutyFreeTable->insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::None);
        } else {
            dutyFreeTable->reloadData(); // the footer follows the end of the paging
        }
    }
    // The page has answered, with rows or without: a later scroll may ask for the next one.
    if (pageReply)
        m_paging.pageEnded();
    if (pageLoadingIndicator)
        pageLoadingIndicator->stopAnimating();
    if (!m_dataArray.empty() && noResultLabel)
        noResultLabel->setHidden(true);
}

// Sorts a reply into the rows of the current level. The rows are added to the array and not put in
// its place, since setDataDictionary has already emptied it.
void iPadDutyFreeViewController::responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data)
{
    // Worked out before takeRequest, which clears m_pageRequest when it matches.
    const bool pageReply = request && request == m_pageRequest;
    if (!takeRequest(request))
        return;
    switch (tableType()) {
    case Categories: {
        auto rows = DutyFreeRecords::categories(data);
        m_dataArray.insert(m_dataArray.end(), rows.begin(), rows.end());
        // The whole array is sorted again after the new rows are added. Products are not sorted
        // and keep the order of their pages, which inserting at the end depends on.
        DutyFreeStoresViewController::sortArrayByName(m_dataArray);
        break;
    }
    case Subcategories: {
        auto rows = DutyFreeRecords::subCategories(data);
        m_dataArray.insert(m_dataArray.end(), rows.begin(), rows.end());
        DutyFreeStoresViewController::sortArrayByName(m_dataArray);
        break;
    }
    case Products:
        appendProducts(data, pageReply);
        break;
    default:
        break;
    }
    if (!m_dataArray.empty() && noResultLabel)
        noResultLabel->setHidden(true);
    requestEnded(pageReply);
}

// Shows the result once the last open request has been answered. If the view is not loaded yet
// nothing is done, and viewDidLoad picks up the state. After a page reply the table is already up
// to date, so only the indicator is stopped.
void iPadDutyFreeViewController::requestEnded(bool pageReply)
{
    if (!m_requests.empty() || !isViewLoaded())
        return;
    if (!pageReply) {
        if (m_dataArray.empty()) {
            showEmpty();
        } else {
            dutyFreeTable->reloadData();
            noResultLabel->setHidden(true);
        }
    }
    loadingIndicator->stopAnimating();
}

// The reload makes the table drop rows it may still show before the no-result line appears.
void iPadDutyFreeViewController::showEmpty()
{
    dutyFreeTable->reloadData();
    noResultLabel->setHidden(false);
}

// Handles both kinds of failure. As with a good reply, the page test comes before takeRequest, and
// a request no longer held is ignored.
void iPadDutyFreeViewController::requestFailed(DutyFreeRequest* request)
{
    const bool pageReply = request && request == m_pageRequest;
    if (!takeRequest(request))
        return;
    if (pageReply) {
        // A failed page may be asked again by a later scroll.
        m_paging.pageEnded();
        if (pageLoadingIndicator)
            pageLoadingIndicator->stopAnimating();
    }
    // While other requests are open the indicator keeps turning, and the last one to end decides
    // what is shown.
    if (!m_requests.empty() || !isViewLoaded())
        return;
    loadingIndicator->stopAnimating();
    // The rows already listed stay readable: the no-result line is for a level without any.
    if (m_dataArray.empty())
        showEmpty();
}

// An answer without data is treated like a failure: rows already listed stay, and an empty level
// shows the no-result line.
void iPadDutyFreeViewController::dutyFreeStoreNoData(DutyFreeRequest* request)
{
    requestFailed(request);
}

// The error's details are not used; the user sees the same as for an answer without data.
void iPadDutyFreeViewController::wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>&)
{
    requestFailed(request);
}
