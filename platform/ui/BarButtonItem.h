#pragma once
// One entry of a navigation bar's left or right side: a custom view, or a fixed space of a width
// (negative widths pull the entries after it toward the bar's edge). A plain value; the custom view
// is shared with whoever made it. Main thread only.

#include <memory>

namespace ui {

class View;

struct BarButtonItem {
    std::shared_ptr<View> customView;
    // A fixed space's width; unused for a custom view (the view's own width counts).
    double width = 0;

    bool isFixedSpace() const { return !customView; }

    static BarButtonItem fixedSpace(double width) { return BarButtonItem{nullptr, width}; }
    static BarButtonItem withCustomView(std::shared_ptr<View> view) { return BarButtonItem{std::move(view), 0}; }
};

} // namespace ui
