#pragma once
// Where a table view gets its sections, rows and cells, and where it sends the user's edits.
// Only the row count and the cells must be given. Main thread only; not owned by the table.

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // A cell for a row coming into view; take one from dequeueReusableCellWithIdentifier first.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) = 0;

    // Section titles for the default header and footer views; "" for none.
    virtual std::string titleForHeaderInSection(TableView& tableView, int section) { return {}; }
    virtual std::string titleForFooterInSection(TableView& tableView, int section) { return {}; }

    virtual bool canEditRowAtIndexPath(TableView& tableView, IndexPath indexPath) { return true; }
    // The user confirmed a deletion (or an insertion); the data source changes its data and
    // tells the table (deleteRowsAtIndexPaths or reloadData).
    virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style, IndexPath indexPath) {}
};

} // namespace ui
