/*
 * Shows the stored shopping list and lets the user open, remove, clear or share its products. The
 * store is the source of truth, and m_productsArray is a parsed copy that the table callbacks
 * index by row. Most changes go to the store first and then through listChanged, which rebuilds
 * the copy and reloads the table; emptying the list clears both directly. Each row carries the
 * store id and store type of its record, which the handlers need to address the product again. The
 * end of the code registers makers through which navigation creates this screen and the quotas
 * screen.
 */
#include "shopping/DutyFreeShoppingListViewController.h"

#include "core/StorageManager.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/MarkupEscape.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/MessageComposer.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeProductInformationViewController.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/ProductRows.h"
#include "shopping/QuotasViewController.h"
#include "shopping/ShoppingListToggle.h"
#include "shopping/StoreType.h"

namespace {

// The position of the e-mail entry in the list shareClick builds; the two must change together.
constexpr int MailButton = 0;

std::string rowCode(const foundation::Value& row)
{
    return DutyFreeRecords::code(row).value_or("");
}

} // namespace

DutyFreeShoppingListViewController::DutyFreeShoppingListViewController(std::string nibName)
    : DutyFreeBaseViewController(std::move(nibName))
{
    // The builder has to be registered before the view is first loaded from the interface file.
    registerDutyFreeShoppingListViewControllerNib();
    reloadProductList();
}

void DutyFreeShoppingListViewController::reloadProductList()
{
    // Cleared before the store is asked, so a store that gives no list leaves an empty screen and
    // not the old rows.
    m_productsArray.clear();
    auto records = StorageManager::sharedStorageManager().getShoppingList();
    if (!records)
        return;
    for (const auto& record : *records) {
        auto parsed = foundation::JSONSerialization::JSONObjectWithData(record->value("json").stringValue(),
                                                                        foundation::JSONSerialization::TopLevel::Any);
        // Unreadable or empty records stay in the store (and in the count) but show no row.
        if (!parsed || !parsed->dictionary() || parsed->dictionary()->empty())
            continue;
        auto row = std::move(*parsed);
        auto& fields = row.mutableDictionary();
        // Written over the parsed product, so the record's own values win over fields of the same
        // name in the JSON. Sharing, deleting and opening a row all read them from here.
        fields["store_type"] = record->value("store_type");
        fields["store_id"] = record->value("store_id");
        m_productsArray.push_back(std::move(row));
    }
}

// Gives two lines per product, the store title and then name and price, such as "Rum (12.5 EUR)"
// after the bullet. Mail text is markup, so the values are escaped but the line breaks are not;
// any other button index gives plain text. An empty list gives "".
std::string DutyFreeShoppingListViewController::shareText(int buttonIndex) const
{
    const bool mail = buttonIndex == MailButton;
    const std::string lineBreak = mail ? "<br/>" : "\n";
    auto escaped = [mail](const std::string& text) { return mail ? foundation::escapeMarkup(text) : text; };
    std::string text;
    for (const auto& row : m_productsArray) {
        text += "QXA " + escaped(favoriteStoreTitle(row["store_type"].integerValue()).value_or("")) + lineBreak;
        text += "\u2022 " + escaped(DutyFreeRecords::text(row["name"])) + " (" + escaped(DutyFreeRecords::text(row["price"]["value"])) + " "
            + escaped(DutyFreeRecords::text(row["price"]["currency"]["code"])) + ")" + lineBreak;
    }
    return text;
}

void DutyFreeShoppingListViewController::viewDidLoad()
{
    DutyFreeBaseViewController::viewDidLoad();
    styleListTitle(noteLabel.get(), countProducts.get());
    if (titleLabel())
        titleLabel()->setText(foundation::localizedString("dutyfree.shoppinglist.title"));
    emptyButton->setTitle(foundation::localizedString("dutyfree.notes.buttontitle"), ui::ControlStateNormal);
    prepareProductTable(*mTable);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void DutyFreeShoppingListViewController::viewWillAppear(bool animated)
{
    DutyFreeBaseViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    // Read again at each appearance, which picks up changes made to the list while another screen
    // was in front.
    listChanged();
}

void DutyFreeShoppingListViewController::listChanged()
{
    countProducts->setText(countText());
    // The array must be rebuilt before the table reloads, because the table's callbacks read their
    // rows from it.
    reloadProductList();
    mTable->reloadData();
}

void DutyFreeShoppingListViewController::closeClick()
{
    dismissViewController(true);
}

// The order of the entries fixes the indexes that clickedButtonAtIndex receives: e-mail is 0 and
// SMS, where offered, is 1.
void DutyFreeShoppingListViewController::shareClick()
{
    std::vector<std::string> buttons{foundation::localizedString("dutyfree.share.email")};
    // No text-message service on this platform today: the button shows only where one exists.
    if (web::MessageComposer::canSendText())
        buttons.push_back("SMS");
    auto sheet = std::make_shared<ui::ActionSheet>("", this, foundation::localizedString("cancel"), std::nullopt,
                                                   std::move(buttons));
    sheet->setActionSheetStyle(ui::ActionSheetStyle::Blurred);
    sheet->showInView(*view());
}

void DutyFreeShoppingListViewController::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex)
{
    std::string text = shareText(buttonIndex);
    // The SMS branch repeats the availability test because index 1 means SMS only when that entry
    // was added. Other indexes do nothing.
    if (buttonIndex == MailButton) {
        sendEmailwithSubject(std::nullopt, text);
    } else if (buttonIndex == 1 && web::MessageComposer::canSendText()) {
        // The heading goes only before actual products, so an empty list gives an empty message
        // and not a lone heading.
        if (!text.empty())
            text = foundation::localizedString("dutyfree.share.email.subject") + ":\n" + text;
        sendSMSText(text);
    }
}

void DutyFreeShoppingListViewController::emptyNoteClick()
{
    // The store is emptied first, then the local copy, and only then is the table reloaded. No new
    // read is needed, as the result is known to be empty.
    StorageManager::sharedStorageManager().deleteAllProducts();
    m_productsArray.clear();
    mTable->reloadData();
    countProducts->setText(countText());
}

void DutyFreeShoppingListViewController::noteClick(ui::Button& sender)
{
    // The button's tag is taken as the row number. A negative tag turns into a very large unsigned
    // value, so the single comparison below rejects it too.
    const auto row = std::size_t(sender.tag());
    if (row >= m_productsArray.size())
        return;
    // A copy, so the product stays intact whatever happens to m_productsArray during the toggle.
    auto product = m_productsArray[row];
    const std::string storeId = product["store_id"].stringValue();
    ShoppingListToggle::toggle(sender, product, storeId, m_storeType, m_isAlcohol);
    listChanged();
}

int DutyFreeShoppingListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // The table asks for its sections on reload, so the button for emptying the list appears and
    // disappears with the rows without a separate update.
    if (emptyButtonView)
        emptyButtonView->setHidden(m_productsArray.empty());
    return 1;
}

int DutyFreeShoppingListViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(m_productsArray.size());
}

std::shared_ptr<ui::TableViewCell> DutyFreeShoppingListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            ui::IndexPath indexPath)
{
    auto cell = dequeueProductCell(table);
    const auto& row = m_productsArray[std::size_t(indexPath.row)];
    ProductRows::configureCell(*cell, row, indexPath.row, row["store_id"].stringValue(), row["store_type"].integerValue(),
                               false);
    return cell;
}

void DutyFreeShoppingListViewController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                                            ui::IndexPath indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete || std::size_t(indexPath.row) >= m_productsArray.size())
        return;
    // The reference points into m_productsArray and is invalid once listChanged rebuilds it, so
    // the deletion has to read its keys first. Store id and code together name the entry, so the
    // same product from another store is not meant.
    const auto& row = m_productsArray[std::size_t(indexPath.row)];
    StorageManager::sharedStorageManager().deleteProductFromShopingList(row["store_id"].stringValue(), rowCode(row));
    listChanged();
}

double DutyFreeShoppingListViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ui::TableView::automaticDimension;
}

double DutyFreeShoppingListViewController::heightForFooterInSection(ui::TableView&, int)
{
    return 0;
}

ui::TableViewCellEditingStyle DutyFreeShoppingListViewController::editingStyleForRowAtIndexPath(ui::TableView&,
                                                                                               ui::IndexPath)
{
    // Offers deletion on every row; a confirmed one arrives in commitEditingStyle.
    return ui::TableViewCellEditingStyle::Delete;
}

void DutyFreeShoppingListViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    const auto& row = m_productsArray[std::size_t(indexPath.row)];
    auto detail = std::make_shared<DutyFreeProductInformationViewController>(
        "DutyFreeProductInformationViewController", row["store_id"].stringValue(), rowCode(row));
    // Set before the push, so the detail screen knows its store type by the time it is shown.
    detail->setStoreType(row["store_type"].integerValue());
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// Navigation gets functions that create the screens on demand. This must have run before
// navigation is asked for either of them.
void registerShoppingListAndQuotas()
{
    DutyFreeNavigation::setListMaker([](std::optional<long> storeType) -> std::shared_ptr<ui::ViewController> {
        auto list = std::make_shared<DutyFreeShoppingListViewController>();
        // Without a store type the new screen keeps its default one.
        if (storeType)
            list->setStoreType(*storeType);
        return list;
    });
    DutyFreeNavigation::setQuotasMaker([](bool dutyFreeButton) -> std::shared_ptr<ui::ViewController> {
        auto quotas = std::make_shared<QuotasViewController>();
        quotas->setShowDutyFreeButton(dutyFreeButton);
        return quotas;
    });
}
