#pragma once
// A row of a table or an item of a collection: its section and its row (item) within the
// section. A plain value.

#include <compare>

namespace ui {

struct IndexPath {
    int section = 0;
    int row = 0;

    static constexpr IndexPath indexPathForRow(int row, int section) { return {section, row}; }
    static constexpr IndexPath indexPathForItem(int item, int section) { return {section, item}; }
    constexpr int item() const { return row; }
    constexpr auto operator<=>(const IndexPath&) const = default;
};

} // namespace ui
