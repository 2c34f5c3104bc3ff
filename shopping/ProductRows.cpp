/*
 * Holds the row handling as static functions without state: the caller owns the array and the
 * table. append changes the array first, then showAppended reports the same index paths to the
 * table.
 */
#include "shopping/ProductRows.h"

#include "core/StorageManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shopping/DutyFreeProductCell.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/StoreType.h"

void ProductRows::configureCell(DutyFreeProductCell& cell, const foundation::Value& product, int row,
                                const std::string& storeId, long storeType, bool alcohol)
{
    cell.shopNameLabel->setText(favoriteStoreTitle(storeType).value_or(""));
    cell.configureCell(product, false, alcohol);
    // The tag is how a click handler finds the product again, so it is set anew whenever the cell
    // is filled for another row.
    cell.infoButton->setTag(row);
    cell.note->setImage(ui::Image::imageNamed("favorite_added"), ui::ControlStateSelected);
    cell.note->setSelected(StorageManager::sharedStorageManager().productInTheNote(foundation::Dictionary{
        {"store_id", storeId}, {"product_id", DutyFreeRecords::code(product).value_or("")}}));
    cell.note->setTag(row);
}

std::vector<ui::IndexPath> ProductRows::append(foundation::Array& rows, std::vector<foundation::Value> records)
{
    std::vector<ui::IndexPath> added;
    for (auto& record : records) {
        // The path is taken before the push, so it names the new row: with 25 rows present, the
        // first record added gets row 25.
        added.push_back({0, int(rows.size())});
        rows.push_back(std::move(record));
    }
    return added;
}

void ProductRows::showAppended(ui::TableView& table, const std::vector<ui::IndexPath>& added, bool wasEmpty)
{
    if (added.empty() || wasEmpty) {
        table.reloadData();
        return;
    }
    table.beginUpdates();
    table.insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::None);
    table.endUpdates();
}

bool ProductRows::scrolledToEnd(const ui::ScrollView& scrollView)
{
    // At offset 600 with a height of 400, content of 1000 is at its end. Content shorter than the
    // view always counts as scrolled to the end.
    return scrollView.contentOffset().y + scrollView.bounds().height() >= scrollView.contentSize().height;
}
