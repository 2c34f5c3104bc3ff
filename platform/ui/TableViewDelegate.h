#pragma once
// What a table view asks of and tells its delegate: row and section heights, header and footer
// views, selection and editing. Every call has a default; the delegate is also the table's scroll
// view delegate. Main thread only; not owned by the table.

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class TableView;
class View;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Heights default to the table's rowHeight, and to automaticDimension for headers and footers
    // (the table's section header or footer height when the section has a title or a view, else 0).
    virtual double heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    virtual double heightForHeaderInSection(TableView& tableView, int section);
    virtual double heightForFooterInSection(TableView& tableView, int section);
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, int section) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, int section) { return nullptr; }

    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath) {}

    // The row to select instead (or none) when the user touches a row.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
    {
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {}

    // The control an editing row shows: the default is Delete while the table is editing and the
    // data source lets the row be edited, else None.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return true; }
    virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
    {
        return "Delete";
    }
    // A row's delete offer has gone: taken back, or its deletion committed (after the data
    // source's commit; the row may no longer exist).
    virtual void didEndEditingRowAtIndexPath(TableView& tableView, std::optional<IndexPath> indexPath) {}
};

} // namespace ui
