#pragma once
// The allowances table of the tablet's shopping screen: one row per allowance in the tablet cell,
// at the tablet row height. A plain object the screen keeps; not owned by the table. Main thread only.

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>

class QuotasTableViewDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The enlarged picture and a caption of three lines.
    static constexpr double RowHeight = 126;

    QuotasTableViewDataSource() = default;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
};
