/*
 * Shows the stored shopping list as up to two table sections, departure before arrival, and lets
 * the user lock, remove, inspect and share products. update reads the store into two arrays, and
 * the table is answered from them; an empty array has no section, so section numbers shift and are
 * resolved afresh through sectionDictionariesArray. Buttons in the cells carry a tag that encodes
 * section and row. A removal changes the store, the array and the table in that order, then renews
 * the tags and tells the parent controller.
 */
#include "shopping/iPadDutyFreeShopListViewController.h"

#include "core/PopOverBackground.h"
#include "core/StorageManager.h"
#include "core/StringAdditions.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/MarkupEscape.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasure.h"
#include "platform/web/MailComposer.h"
#include "platform/web/MessageComposer.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/iPadDutyFreeViewController.h"

#include <algorithm>

namespace {

// These indices follow the order in which shareClicked fills the sheet: the mail title first, then
// SMS where the device can send it.
constexpr int MailButton = 0;
constexpr int SmsButton = 1;
// Row heights are measured at this width, so it has to agree with the width at which the cell
// wraps its texts; otherwise rows come out too tall or too short.
constexpr double LabelWidth = 132;
constexpr double MeasureHeight = 9999;
constexpr double CellWidth = 320;

std::string localizedTextOf(const foundation::Value& product, std::string_view key)
{
    return DutyFreeRecords::text(objectForKeyLocalized(product, key));
}

double textHeight(const std::string& text, const ui::Font& font)
{
    return ui::TextMeasure::boundingSize(text, font, {LabelWidth, MeasureHeight}, ui::LineBreakMode::WordWrap).height;
}

// The product cell of the catalogue has no lock of its own; the panel lays one over the row.
void ensureLockView(DutyFreeProductCell& cell)
{
    if (cell.lockView)
        return;
    auto lock = std::make_shared<ui::View>(cell.contentView()->bounds());
    lock->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    lock->setBackgroundColor(ui::Color::white(1, 0.6));
    // The lock lies over the row's content, so it must let touches through; a tap on a locked row
    // is what unlocks it.
    lock->setUserInteractionEnabled(false);
    // It starts hidden, and cellForRowAtIndexPath decides for the row at hand.
    lock->setHidden(true);
    cell.lockView = cell.contentView()->addSubview(lock);
}

// Gives nothing for text that does not parse or whose top level is not a dictionary. update then
// leaves that item out of the list, while its stored record stays as it is.
std::optional<foundation::Value> parsedItem(const store::ObjectRef& item)
{
    auto parsed = foundation::JSONSerialization::JSONObjectWithData(item->value("json").stringValue(),
                                                                    foundation::JSONSerialization::TopLevel::Any);
    if (!parsed || !parsed->dictionary())
        return std::nullopt;
    return std::move(*parsed);
}

} // namespace

iPadDutyFreeShopListViewController::iPadDutyFreeShopListViewController(std::string nibName)
    : DutyFreeBaseViewController(std::move(nibName))
{
    // The builder is registered here so that it exists before the first call of view() loads the
    // interface file.
    registeriPadDutyFreeShopListViewControllerNib();
}

void iPadDutyFreeShopListViewController::viewDidLoad()
{
    DutyFreeBaseViewController::viewDidLoad();
    if (titleLabel())
        titleLabel()->setText(foundation::localizedString("dutyfree.shoppinglist.title"));
    shoppingListTable->setBackgroundView(nullptr);
    shoppingListTable->setBackgroundColor(ui::Color::clearColor());
    shoppingListTable->setClipsToBounds(true);
    // The table starts asking this controller for its rows, and the member keeps that connection
    // for as long as the controller holds it.
    mTableDelegation = foundation::ScopedDelegation(shoppingListTable, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    emptyButton->setTitle(foundation::localizedString("dutyfree.notes.buttontitle"), ui::ControlStateNormal);
    if (viewForPopover)
        PopOverBackground::addPopOverBackground(*viewForPopover);
    view()->setBackgroundColor(ui::Color::clearColor());
}

void iPadDutyFreeShopListViewController::update()
{
    view(); // the outlets come with the view
    // Both arrays are refilled from the store, so without clearing them a second update would list
    // the products twice.
    m_departureArray.clear();
    m_arrivaltArray.clear();
    auto& storage = StorageManager::sharedStorageManager();
    if (auto items = storage.getShoppingList(DepartureStoreId))
        for (const auto& item : *items)
            if (auto product = parsedItem(item); product && !product->dictionary()->empty())
                m_departureArray.push_back(std::move(*product));
    if (auto items = storage.getShoppingList(ArrivalStoreId))
        for (const auto& item : *items)
            if (auto product = parsedItem(item))
                m_arrivaltArray.push_back(std::move(*product));
    shoppingListTable->reloadData();
    // The view goes transparent before the animation, so each update fades in even if the view was
    // visible.
    view()->setAlpha(0);
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { view()->setAlpha(1); });
}

// Builds the section list from the arrays as they are now, so it is not to be kept across a
// change. With no departure products the arrivals are section 0, not 1. The row pointers lead to
// the member arrays and stay valid after the returned vector has gone.
std::vector<iPadDutyFreeShopListViewController::SectionData> iPadDutyFreeShopListViewController::sectionDictionariesArray()
{
    std::vector<SectionData> sections;
    sections.reserve(2);
    if (!m_departureArray.empty())
        sections.push_back({&m_departureArray, departureHeaderView, DepartureStoreId});
    if (!m_arrivaltArray.empty())
        sections.push_back({&m_arrivaltArray, arrivalHeaderView, ArrivalStoreId});
    return sections;
}

foundation::Array* iPadDutyFreeShopListViewController::rowsOf(int section)
{
    auto sections = sectionDictionariesArray();
    if (section < 0 || std::size_t(section) >= sections.size())
        return nullptr;
    // The arrays behind these pointers are non-const members, so the cast is allowed; removeRow
    // needs it to erase a product. A section out of range gives null.
    return const_cast<foundation::Array*>(sections[std::size_t(section)].rows);
}

std::string iPadDutyFreeShopListViewController::storeIdOf(int section)
{
    auto sections = sectionDictionariesArray();
    return section >= 0 && std::size_t(section) < sections.size() ? sections[std::size_t(section)].storeId
                                                                   : std::string();
}

// The result says where a row lies in its section: 3 for a sole row, 0 for the first, 1 for a
// middle one and 2 for the last. Three rows give 0, 1 and 2.
long iPadDutyFreeShopListViewController::getCellPositionType(ui::IndexPath indexPath)
{
    const auto* rows = rowsOf(indexPath.section);
    const long count = rows ? long(rows->size()) : 0;
    if (count == 1)
        return 3;
    if (indexPath.row == 0)
        return 0;
    return indexPath.row == count - 1 ? 2 : 1;
}

long iPadDutyFreeShopListViewController::tagByIndexPath(ui::IndexPath indexPath) const
{
    // The larger array's size is the factor, so a row number in either section stays below it and
    // no two rows share a tag. With 3 departure and 5 arrival products, section 1 row 2 gets 2 + 1
    // * 5 = 7.
    const long m = long(std::max(m_departureArray.size(), m_arrivaltArray.size()));
    return indexPath.row + indexPath.section * m;
}

std::optional<ui::IndexPath> iPadDutyFreeShopListViewController::indexPathByTag(long tag)
{
    const long m = long(std::max(m_departureArray.size(), m_arrivaltArray.size()));
    // With both arrays empty the factor is 0 and the division below would fail. Otherwise it
    // reverses tagByIndexPath: with a factor of 5, tag 7 gives section 1 and row 2.
    if (m == 0 || tag < 0)
        return std::nullopt;
    const ui::IndexPath indexPath{int(tag / m), int(tag % m)};
    // A tag from a row that has gone names nothing.
    const auto* rows = rowsOf(indexPath.section);
    if (!rows || std::size_t(indexPath.row) >= rows->size())
        return std::nullopt;
    return indexPath;
}

// The keys that name a product's lock in the store. The store code is one of them, so the same
// product in the departure and arrival sections has two different sets of keys. Reading and
// writing a lock both go through here and therefore agree.
foundation::Dictionary iPadDutyFreeShopListViewController::lockKeys(int section, const foundation::Value& product)
{
    return {{"store_id", storeIdOf(section)},
            {"main_category", DutyFreeRecords::text(product["maincatid"])},
            {"sub_category", DutyFreeRecords::text(product["subcat1id"])},
            {"product_id", DutyFreeRecords::text(product["id"])}};
}

bool iPadDutyFreeShopListViewController::isLocked(int section, const foundation::Value& product)
{
    // An answer other than "yes" counts as unlocked, so a product needs no stored entry to start
    // unlocked.
    return StorageManager::sharedStorageManager().getLockForProduct(lockKeys(section, product)) == "yes";
}

// --- Table ---

int iPadDutyFreeShopListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    const int count = int(sectionDictionariesArray().size());
    // The button for emptying the list follows the section count here, so a table reload after a
    // change also shows or hides it.
    if (emptyButtonView)
        emptyButtonView->setHidden(count == 0);
    return count;
}

int iPadDutyFreeShopListViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    const auto* rows = rowsOf(section);
    return rows ? int(rows->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> iPadDutyFreeShopListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            ui::IndexPath indexPath)
{
    auto cell = dequeueProductCell(table);
    cell->setClipsToBounds(true);
    cell->contentView()->setClipsToBounds(true);
    cell->setFrame({cell->frame().x(), cell->frame().y(), CellWidth, cell->frame().height()});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const long position = getCellPositionType(indexPath);
    cell->setCurrentPosition(position);

    // The row is taken without a check, which relies on the table asking for rows it was told of.
    // A change to the arrays must therefore be followed by the matching table update.
    const auto& product = (*rowsOf(indexPath.section))[std::size_t(indexPath.row)];
    m_isAlcohol = DutyFreeRecords::text(product["isAlcohol"]) == "alcohol";
    cell->configureCell(product, false, m_isAlcohol);
    // The lines below dereference lockView, so it has to exist by now.
    ensureLockView(*cell);
    {
        const bool locked = isLocked(indexPath.section, product);
        // Set in both cases, because a reused cell still has the lock state of its former row.
        cell->lockView->setHidden(!locked);
        if (locked)
            cell->configureLockingViewForCellPosition(position);
    }
    const long tag = tagByIndexPath(indexPath);
    cell->note->setImage(ui::Image::imageNamed("favorite_added"), ui::ControlStateSelected);
    // A product shown here is on the list by definition, so its note starts selected, and a click
    // on it means removal.
    cell->note->setSelected(true);
    cell->note->setTag(int(tag));
    cell->infoButton->setTag(int(tag));
    return cell;
}

double iPadDutyFreeShopListViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    const auto* rows = rowsOf(indexPath.section);
    if (!rows || std::size_t(indexPath.row) >= rows->size())
        return MinimumRowHeight;
    const auto& product = (*rows)[std::size_t(indexPath.row)];
    // Truncating or clipping acts only on a last line that does not fit; 9999 pt never cuts one, so
    // the texts wrap by words.
    const ui::Font bold13 = ui::Font::boldSystemFontOfSize(13);
    // Adds up the wrapped texts of the row: brand, second name if there is one, name, and the line
    // of category, quantity and unit. Heights of 16, 32 and 15 without a second name give 63, and
    // with the padding 88, unless MinimumRowHeight is larger.
    double h = textHeight(DutyFreeRecords::text(product["brand"]), bold13);
    // An absent second name must not add its 15 pt of spacing either, hence the test.
    if (const std::string name2 = DutyFreeRecords::text(product["name2"]); !name2.empty())
        h += textHeight(name2, bold13) + 15;
    h += textHeight(DutyFreeRecords::text(product["name"]), bold13);
    const std::string detail = localizedTextOf(product, "subcat1name") + " " + localizedTextOf(product, "quantity")
        + " " + localizedTextOf(product, "unit");
    h += textHeight(detail, ui::Font::boldSystemFontOfSize(12));
    return std::max(h + 25, MinimumRowHeight);
}

double iPadDutyFreeShopListViewController::heightForHeaderInSection(ui::TableView&, int)
{
    return HeaderHeight;
}

std::shared_ptr<ui::View> iPadDutyFreeShopListViewController::viewForHeaderInSection(ui::TableView&, int section)
{
    auto sections = sectionDictionariesArray();
    // The header views are outlets that belong to a store, not to a section number, so they are
    // looked up through the current sections.
    return section >= 0 && std::size_t(section) < sections.size() ? sections[std::size_t(section)].header : nullptr;
}

double iPadDutyFreeShopListViewController::heightForFooterInSection(ui::TableView&, int)
{
    return 0;
}

ui::TableViewCellEditingStyle iPadDutyFreeShopListViewController::editingStyleForRowAtIndexPath(ui::TableView&,
                                                                                               ui::IndexPath)
{
    // Deletion is offered on each row and arrives in commitEditingStyle.
    return ui::TableViewCellEditingStyle::Delete;
}

void iPadDutyFreeShopListViewController::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    const auto* rows = rowsOf(indexPath.section);
    if (!rows || std::size_t(indexPath.row) >= rows->size())
        return;
    const auto& product = (*rows)[std::size_t(indexPath.row)];
    // A tap reads the stored lock and writes its opposite. The row is then reloaded, because the
    // lock view is updated only when the cell is configured again.
    const bool locked = isLocked(indexPath.section, product);
    StorageManager::sharedStorageManager().setLockForProduct(lockKeys(indexPath.section, product),
                                                             locked ? "no" : "yes");
    table.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::None);
}

void iPadDutyFreeShopListViewController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                                            ui::IndexPath indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete)
        return;
    // removeRow handles the store, the array and this table. The browser's table is the parent's
    // and is reloaded separately.
    removeRow(indexPath);
    if (parentController && parentController->dutyFreeTable)
        parentController->dutyFreeTable->reloadData();
}

void iPadDutyFreeShopListViewController::didEndEditingRowAtIndexPath(ui::TableView& table, std::optional<ui::IndexPath>)
{
    table.reloadData();
}

void iPadDutyFreeShopListViewController::removeRow(ui::IndexPath indexPath)
{
    auto* rows = rowsOf(indexPath.section);
    if (!rows || std::size_t(indexPath.row) >= rows->size())
        return;
    // The store comes first, because the product's id is read from the row that is erased next.
    StorageManager::sharedStorageManager().deleteProductFromShopingList(
        storeIdOf(indexPath.section), DutyFreeRecords::text((*rows)[std::size_t(indexPath.row)]["id"]));
    rows->erase(rows->begin() + indexPath.row);
    // The table has to be told the change its data source will now report. While products remain,
    // the section loses a row; when the last one goes, the section itself disappears from
    // sectionDictionariesArray. With one departure and two arrival products, removing the
    // departure one deletes section 0, and the arrivals move up into its place.
    if (!rows->empty()) {
        shoppingListTable->deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Left);
        // The remaining rows are configured again, since their position may have changed: of two
        // rows, the one left turns from first or last into a sole row.
        shoppingListTable->reloadSections({indexPath.section}, ui::TableViewRowAnimation::None);
    } else {
        shoppingListTable->deleteSections({indexPath.section}, ui::TableViewRowAnimation::Left);
    }
    retagVisibleCells();
    if (parentController)
        parentController->updateCounter();
}

void iPadDutyFreeShopListViewController::retagVisibleCells()
{
    // The factor of the tags follows the larger store, so a removal can change the tags of rows
    // in the other section too; the cells that stay keep their places.
    for (const auto& cell : shoppingListTable->visibleCells()) {
        auto* productCell = dynamic_cast<DutyFreeProductCell*>(cell.get());
        auto indexPath = shoppingListTable->indexPathForCell(*cell);
        // A cell of another class or one without a place in the table has no tag to renew.
        if (!productCell || !indexPath)
            continue;
        const int tag = int(tagByIndexPath(*indexPath));
        productCell->note->setTag(tag);
        productCell->infoButton->setTag(tag);
    }
}

// --- Actions ---

void iPadDutyFreeShopListViewController::noteClick(ui::Button& sender)
{
    // The row comes from the tag, not from the cell, so this depends on the tags being renewed
    // after each removal. A tag that no longer names a row does nothing.
    auto indexPath = indexPathByTag(sender.tag());
    if (!indexPath)
        return;
    sender.setSelected(!sender.isSelected());
    removeRow(*indexPath);
}

void iPadDutyFreeShopListViewController::infoClick(ui::Button& sender)
{
    auto indexPath = indexPathByTag(sender.tag());
    if (!indexPath || !parentController)
        return;
    // indexPathByTag has checked section and row against the arrays, so the pointer can be used
    // without another test.
    const auto& product = (*rowsOf(indexPath->section))[std::size_t(indexPath->row)];
    if (const auto* fields = product.dictionary())
        parentController->showProduct(*fields);
}

void iPadDutyFreeShopListViewController::closeClicked()
{
    // The completion holds the view, so it exists until it has been removed, even if the
    // controller lets go of it during the fade.
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseOut, [this] { view()->setAlpha(0); },
                           [self = view()](bool) { self->removeFromSuperview(); });
}

void iPadDutyFreeShopListViewController::emptyClicked()
{
    // The store is emptied before the parent updates its counter, and the arrays before the table
    // reloads; the reload then finds no sections and hides the button for emptying.
    StorageManager::sharedStorageManager().deleteAllProducts();
    if (parentController)
        parentController->updateCounter();
    m_departureArray.clear();
    m_arrivaltArray.clear();
    shoppingListTable->reloadData();
    if (parentController && parentController->dutyFreeTable)
        parentController->dutyFreeTable->reloadData();
}

// --- Sharing ---

std::string iPadDutyFreeShopListViewController::shareText()
{
    // The text is markup with line breaks, so names, prices and currencies are escaped to appear
    // as written. A product N at 12 EUR becomes a bullet line reading N (12 EUR).
    auto store = [](const std::string& headingKey, const foundation::Array& rows) {
        std::string text = "QXA " + foundation::escapeMarkup(foundation::localizedString(headingKey)) + "<br/><br/>";
        for (const auto& product : rows)
            text += "\u2022 " + foundation::escapeMarkup(localizedTextOf(product, "name")) + " ("
                + foundation::escapeMarkup(DutyFreeRecords::text(product["price"])) + " "
                + foundation::escapeMarkup(localizedTextOf(product, "currency")) + ")<br/>";
        return text;
    };
    std::string text;
    // A store without products gets no heading. If both are empty the text is empty, which
    // clickedButtonAtIndex relies on.
    if (!m_departureArray.empty())
        text += store("map.menu.departures", m_departureArray) + "<br/>";
    if (!m_arrivaltArray.empty())
        text += store("map.menu.arrivals", m_arrivaltArray);
    return text;
}

void iPadDutyFreeShopListViewController::shareClicked()
{
    std::vector<std::string> buttons{foundation::localizedString("dutyfree.share.email")};
    // SMS is offered only where the device can send it, and it must stay behind the mail title to
    // keep its index of 1.
    if (web::MessageComposer::canSendText())
        buttons.push_back("SMS");
    auto sheet = std::make_shared<ui::ActionSheet>("", this, foundation::localizedString("cancel"), std::nullopt,
                                                   std::move(buttons));
    sheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    // The sheet is anchored to the framed box, or to the whole view when that outlet is not set.
    ui::View& anchor = viewForPopover ? *viewForPopover : *view();
    sheet->showFromRect({30, -500, 1, 550}, anchor, true);
}

void iPadDutyFreeShopListViewController::clickedButtonAtIndex(ui::ActionSheet&, int buttonIndex)
{
    std::string text = shareText();
    // Index 1 means SMS only if the sheet was given that button, so the ability is asked for
    // again.
    if (buttonIndex == SmsButton && web::MessageComposer::canSendText()) {
        // The subject becomes a first line of the message, but an empty list is not given a
        // heading with nothing under it.
        if (!text.empty())
            text = foundation::localizedString("dutyfree.share.email.subject") + ":\n" + text;
        sendSMSText(text);
    } else if (buttonIndex == MailButton) {
        sendEmailwithSubject(std::nullopt, text);
    }
}

void iPadDutyFreeShopListViewController::sendEmailwithSubject(const std::optional<std::string>& subject,
                                                              const std::string& body)
{
    DutyFreeBaseViewController::sendEmailwithSubject(subject, body);
    // The event depends on the device being able to send mail, not on what becomes of the message.
    if (web::MailComposer::canSendMail())
        services::Analytics::logEvent("DUTY_FREE_NOTES_SHARED", {{"MEDIA", "EMAIL"}});
}

void iPadDutyFreeShopListViewController::sendSMSText(const std::string& text)
{
    DutyFreeBaseViewController::sendSMSText(text);
    // As with mail, the ability to send is what counts, and the media value tells the two ways of
    // sharing apart.
    if (web::MessageComposer::canSendText())
        services::Analytics::logEvent("DUTY_FREE_NOTES_SHARED", {{"MEDIA", "SMS"}});
}
