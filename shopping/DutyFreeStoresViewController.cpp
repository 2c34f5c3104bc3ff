/*
 * Shows a fixed set of stores in two sections and hands the chosen one to a new categories screen.
 * The constructor registers the interface files and fills the store array, which the table
 * callbacks then read by section and row without changing it. Nothing is fetched here, so loading
 * the view only sets texts and stops the spinner, while the product count is read again on each
 * appearance. The name sort is not applied to these stores; it is a static helper that the
 * subcategories screen calls too.
 */
#include "shopping/DutyFreeStoresViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeBaseViewController.h"
#include "shopping/DutyFreeCategoriesViewController.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/ShopDutyFreeCell.h"
#include "shopping/StoreType.h"

#include <algorithm>

namespace {

// Both name keys get the same text. The type is looked up at once, so the record holds the
// finished text and not the key.
foundation::Value storeRecord(const char* id, const char* code, const char* name, const char* typeKey)
{
    return foundation::Dictionary{{"id", id},
                                  {"name", name},
                                  {"nameeng", name},
                                  {"code", code},
                                  {"type", foundation::localizedString(typeKey)}};
}

std::string upperCased(std::string text)
{
    // std::toupper is defined only for unsigned char values and EOF, so the byte is taken as
    // unsigned char. It works byte by byte, which leaves multi-byte UTF-8 letters unchanged in the
    // C locale.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The empty text given for a missing or non-text name is less than any other, so such elements
// sort first.
std::string sortName(const foundation::Value& element)
{
    if (element.isArray())
        return foundation::localizedString("dutyfree.category.alcohol");
    if (auto* name = element["name"].string())
        return *name;
    return {};
}

} // namespace

// Both interface files are registered here, before the view or a cell can be loaded by name.
DutyFreeStoresViewController::DutyFreeStoresViewController(std::string nibName)
    : BaseViewController(std::move(nibName))
{
    registerDutyFreeStoresViewControllerNib();
    registerShopDutyFreeCellNib();
    m_storesArray = builtInStores();
}

std::vector<foundation::Array> DutyFreeStoresViewController::builtInStores()
{
    // The outer index is the table section, so the order must agree with the header titles. The
    // three departure stores share one id; the code is what tells them apart and what the
    // categories screen receives.
    return {
        {storeRecord("ZarvikArr", "5111", "Duty Free", "dutyfree.international")},
        {storeRecord("ZarvikMain", "5110", "Duty Free", "dutyfree.international"),
         storeRecord("ZarvikMain", "5113", "Travel Value Fashion", "dutyfree.international"),
         storeRecord("ZarvikMain", "5112", "Travel Value", "dutyfree.domestic")},
    };
}

void DutyFreeStoresViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The quotas button, the title label and the spinner are checked and may be absent from an
    // interface file; the table is used unchecked and must be connected.
    if (mQuotasButton) {
        mQuotasButton->setTitle(foundation::localizedString("shop.quotas"), ui::ControlStateNormal);
        mQuotasButton->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 16));
    }
    mTable->setBackgroundColor(ui::Color::clearColor());
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    if (titleLabel())
        titleLabel()->setText(foundation::localizedString("quotas.dutyfree"));
    DutyFreeBaseViewController::styleListTitle(noteLabel.get(), countProducts.get());
    if (mLoading)
        mLoading->stopAnimating();
}

void DutyFreeStoresViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Repeated on each appearance, since the bar belongs to the navigation controller and another
    // screen may have shown it in between.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    // The list can change while another screen is on top, so the text is made anew each time this
    // one returns.
    countProducts->setText(DutyFreeBaseViewController::countText());
}

void DutyFreeStoresViewController::sortArrayByName(foundation::Array& array)
{
    // A stable sort leaves elements of equal name in their order, so sorting an already sorted
    // array again moves nothing.
    std::stable_sort(array.begin(), array.end(), [](const foundation::Value& a, const foundation::Value& b) {
        return sortName(a) < sortName(b);
    });
}

void DutyFreeStoresViewController::closeClick()
{
    DutyFreeNavigation::close(*this);
}

void DutyFreeStoresViewController::openListClick()
{
    DutyFreeNavigation::openList(*this, std::nullopt);
}

void DutyFreeStoresViewController::showQuotas()
{
    DutyFreeNavigation::openQuotas(*this);
}

int DutyFreeStoresViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // Must equal the number of arrays from builtInStores(), because the cell and selection methods
    // index the sections without a check.
    return 2;
}

int DutyFreeStoresViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    // The negative test comes before the conversion to std::size_t, which would turn -1 into a
    // huge index. Sections 0 and 1 give 1 and 3 rows, and section 2 gives 0.
    return section >= 0 && section < int(m_storesArray.size()) ? int(m_storesArray[std::size_t(section)].size()) : 0;
}

std::shared_ptr<ui::TableViewCell> DutyFreeStoresViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      ui::IndexPath indexPath)
{
    return ShopDutyFreeCell::forStore(tableView, this,
                                      m_storesArray[std::size_t(indexPath.section)][std::size_t(indexPath.row)]);
}

double DutyFreeStoresViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ShopDutyFreeCell::Height;
}

double DutyFreeStoresViewController::heightForHeaderInSection(ui::TableView&, int)
{
    // Has to match the height of the view built in viewForHeaderInSection.
    return 30;
}

std::shared_ptr<ui::View> DutyFreeStoresViewController::viewForHeaderInSection(ui::TableView& tableView, int section)
{
    const double width = tableView.bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 30});
    auto label = header->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 2, width, 30}));
    label->setFont(ui::Font::fontWithName("Ardane-Bold", 18));
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(upperCased(foundation::localizedString(section == 0 ? "dutyfree.arrival" : "dutyfree.departure")));
    return header;
}

void DutyFreeStoresViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The reference stays valid throughout the method, as the store array is not altered after
    // construction.
    const auto& store = m_storesArray[std::size_t(indexPath.section)][std::size_t(indexPath.row)];
    auto categories = std::make_shared<DutyFreeCategoriesViewController>("DutyFreeCategoriesViewController",
                                                                          store["code"].stringValue());
    categories->setTitleName(store["name"].stringValue());
    // For section 1, row 2 this joins the departure text, a comma and the domestic type text.
    categories->setSubTitleName(
        foundation::localizedString(indexPath.section == 1 ? "dutyfree.departure" : "dutyfree.arrival") + ", " +
        store["type"].stringValue());
    // Titles and store type are set before the push, because pushing can load the new screen's
    // view, which may need them.
    categories->setStoreType(favoriteStoreType(indexPath));
    if (auto* navigation = navigationController())
        navigation->pushViewController(categories, true);
}
