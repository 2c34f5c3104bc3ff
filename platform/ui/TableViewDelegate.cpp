/*
 * Gives the answers used when a delegate does not override these calls, taken from the table or
 * its data source.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

namespace ui {

double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, IndexPath)
{
    return tableView.rowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView&, int)
{
    return TableView::automaticDimension;
}

double TableViewDelegate::heightForFooterInSection(TableView&, int)
{
    return TableView::automaticDimension;
}

TableViewCellEditingStyle TableViewDelegate::editingStyleForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    // Without a data source no row is editable. The data source is asked even when the table is
    // not editing.
    bool editable = tableView.dataSource() && tableView.dataSource()->canEditRowAtIndexPath(tableView, indexPath);
    return tableView.isEditing() && editable ? TableViewCellEditingStyle::Delete : TableViewCellEditingStyle::None;
}

} // namespace ui
