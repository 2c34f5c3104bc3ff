#pragma once
// The search field of the map's search panel: a stretched dark background, a magnifier at the left
// and at the right a clear button that its owner shows and hides (hidden at first); the text sits
// between them, inset from both ends. Its clear button empties the text, then asks the delegate's
// textFieldShouldClear. Main thread only.

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <memory>

class MapSearchBar : public ui::TextField {
public:
    // From an edge to the side views, and from the side views to the text.
    static constexpr double SideViewMargin = 16;
    static constexpr double TextMargin = 20;
    static constexpr double TextVerticalInset = 10;

    explicit MapSearchBar(ui::Rect frame = {});

    // The right view.
    ui::Button* clearButton() const;
    // The clear button's action.
    void clearButtonTap();

    ui::Rect textRectForBounds(ui::Rect bounds) const override;
    ui::Rect editingRectForBounds(ui::Rect bounds) const override;
    ui::Rect leftViewRectForBounds(ui::Rect bounds) const override;
    ui::Rect rightViewRectForBounds(ui::Rect bounds) const override;
};
