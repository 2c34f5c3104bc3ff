#pragma once
// What the product lists read page by page (products, search, the tablet catalogue's products
// level) do alike with their rows: fill a row's cell, append a page's records, tell the table, and
// see when a scroll has reached the end and the next page is due. Main thread only.

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

#include <string>
#include <vector>

class DutyFreeProductCell;

class ProductRows {
public:
    ProductRows() = delete;

    // Fills `cell` with `product` shown at `row`: the store's title, the product, the buttons
    // tagged with the row and the note selected while the product is on the shopping list.
    static void configureCell(DutyFreeProductCell& cell, const foundation::Value& product, int row,
                              const std::string& storeId, long storeType, bool alcohol);
    // Appends `records` to `rows`; returns the index paths (section 0) of the rows added.
    static std::vector<ui::IndexPath> append(foundation::Array& rows, std::vector<foundation::Value> records);
    // Tells `table` of the rows `added` to a list that was empty before (`wasEmpty`, asked before
    // the append: the table counts from the data source when it has not laid out yet). The first
    // rows come with their section, so the table reloads; so it does when none came, for the
    // footer follows the paging state.
    static void showAppended(ui::TableView& table, const std::vector<ui::IndexPath>& added, bool wasEmpty);
    // The list is scrolled down to its end, where the next page is asked.
    static bool scrolledToEnd(const ui::ScrollView& scrollView);
};
