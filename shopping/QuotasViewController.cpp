/*
 * Feeds a table from one JSON array that is read once per process and then kept for good. The
 * first table callback that asks for a row count goes through quotasItems(), which picks the file,
 * parses it and publishes a pointer under a mutex; later calls return the same array. A failed
 * read gives an empty array, and that is kept too, so the table stays without rows until the list
 * is reset. The button flag may be set before or after the view loads, since both paths end in
 * updateDutyFreeButtonStatus().
 */
#include "shopping/QuotasViewController.h"

#include "core/CustomColor.h"
#include "core/QXANavigationController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/QuotasTableViewCell.h"

#include <list>
#include <mutex>

namespace {

// Every list ever loaded stays alive: screens keep references to it.
std::mutex g_quotasMutex;
// A std::list keeps its elements in place when another load is appended; a vector could move them
// and break references handed out before a reset.
std::list<foundation::Array> g_quotasLoads;
// Points at the newest load, guarded by g_quotasMutex; null makes the next quotasItems() read the
// file.
const foundation::Array* g_quotasItems = nullptr;

} // namespace

QuotasViewController::QuotasViewController(std::string nibName) : BaseViewController(std::move(nibName))
{
    registerQuotasViewControllerNib();
}

void QuotasViewController::setShowDutyFreeButton(bool show)
{
    m_showDutyFreeButton = show;
    updateDutyFreeButtonStatus();
}

foundation::Array QuotasViewController::readQuotasFile(const std::optional<std::filesystem::path>& path)
{
    if (!path) {
        foundation::logError(__func__, "path == nil");
        return {};
    }
    auto bytes = foundation::FileData::read(*path);
    if (!bytes) {
        foundation::logError(__func__, "exception = the file cannot be read");
        return {};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto json = foundation::JSONSerialization::JSONObjectWithData(text, foundation::JSONSerialization::TopLevel::Array);
    if (!json) {
        foundation::logError(__func__, "jsonParsingError = " + json.error().localizedDescription);
        return {};
    }
    // An array was demanded at the top level, so a successful parse has one to dereference.
    return *json->array();
}

std::optional<std::filesystem::path> QuotasViewController::quotasFilePath()
{
    // A language's own copy first, as the bundle's localized resources go.
    auto& bundle = foundation::Bundle::main();
    // The language counts only at load time: with "de" this tries "de.lproj/quotas.json", and a
    // later language change leaves the cached list as it is.
    if (auto localized = bundle.resourcePath(foundation::currentLanguage() + ".lproj/quotas.json"))
        return localized;
    return bundle.resourcePath("quotas.json");
}

const foundation::Array& QuotasViewController::quotasItems()
{
    // Held during the file read as well, so a second thread waits and then finds the pointer set.
    // The reference is used after the lock is gone, which works because a published array is not
    // changed here.
    std::lock_guard lock(g_quotasMutex);
    if (!g_quotasItems)
        g_quotasItems = &g_quotasLoads.emplace_back(readQuotasFile(quotasFilePath()));
    return *g_quotasItems;
}

void QuotasViewController::resetQuotasItemsForTesting()
{
    std::lock_guard lock(g_quotasMutex);
    g_quotasItems = nullptr;
}

double QuotasViewController::rowHeightForItem(const foundation::Value& item)
{
    // A null array and an empty one both count as having no alternatives and give 110; one entry
    // or more gives 90.
    const auto* alternatives = item["alternativeItems"].array();
    return alternatives && !alternatives->empty() ? RowHeightWithAlternatives : RowHeightPlain;
}

void QuotasViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(CustomColor::backgroundColor());
    tableView->setSeparatorInset({});
    updateDutyFreeButtonStatus();
    dutyFreeButton->setTitle(foundation::localizedString("quotas.dutyfree"), ui::ControlStateNormal);
}

void QuotasViewController::updateDutyFreeButtonStatus()
{
    // The outlets are filled when the view is built; an earlier call just leaves the flag for
    // viewDidLoad() to apply.
    if (!isViewLoaded())
        return;
    // Taking the footer away does not destroy it, as the buttonView outlet still owns it and can
    // put it back.
    tableView->setTableFooterView(m_showDutyFreeButton ? buttonView : nullptr);
    tableView->setSectionFooterHeight(buttonView->frame().height());
    mTitle->setText(foundation::localizedString(m_showDutyFreeButton ? "quotas.title" : "shop.quotas"));
}

void QuotasViewController::closeClick()
{
    dismissViewController(true);
}

void QuotasViewController::dutyFreeClick()
{
    auto stores = std::make_shared<DutyFreeStoresViewController>("DutyFreeStoresViewController");
    presentViewController(std::make_shared<QXANavigationController>(stores), true);
}

int QuotasViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(quotasItems().size());
}

std::shared_ptr<ui::TableViewCell> QuotasViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                              ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<QuotasTableViewCell>(QuotasTableViewCell::ReuseIdentifier);
    if (!cell)
        cell = QuotasTableViewCell::quotasTableViewCell();
    // The row is used as the array index directly, which holds because the row count is this
    // array's size.
    cell->setQuotasItem(quotasItems()[std::size_t(indexPath.row)]);
    return cell;
}

double QuotasViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    return rowHeightForItem(quotasItems()[std::size_t(indexPath.row)]);
}

double QuotasViewController::heightForFooterInSection(ui::TableView& table, int)
{
    return table.sectionFooterHeight();
}
