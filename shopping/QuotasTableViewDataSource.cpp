/*
 * Feeds the allowances table from the list QuotasViewController::quotasItems() returns. The row
 * count and the cells both read that list anew, so the table must be reloaded when its length
 * changes, or a row could index past the end.
 */
#include "shopping/QuotasTableViewDataSource.h"

#include "platform/ui/TableView.h"
#include "shopping/QuotasViewController.h"
#include "shopping/iPadQuotasTableViewCell.h"

int QuotasTableViewDataSource::numberOfRowsInSection(ui::TableView&, int)
{
    return int(QuotasViewController::quotasItems().size());
}

std::shared_ptr<ui::TableViewCell> QuotasTableViewDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<QuotasTableViewCell>(QuotasTableViewCell::ReuseIdentifier);
    if (!cell) {
        cell = iPadQuotasTableViewCell::quotasTableViewCell();
        cell->setBackgroundView(nullptr);
        cell->setBackgroundColor(ui::Color::clearColor());
    }
    // Runs for new and reused cells alike; setQuotasItem() clears what a reused one showed before.
    cell->setQuotasItem(QuotasViewController::quotasItems()[std::size_t(indexPath.row)]);
    return cell;
}

double QuotasTableViewDataSource::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return RowHeight;
}
