#pragma once
// The controls the phone and tablet parking layouts share: filled buttons with a bold white title,
// the calculator's light white text fields and the tablet pane's price table rows. Main thread only.

#include "platform/ui/Button.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <span>

class ParkingLayoutParts {
public:
    ParkingLayoutParts() = delete;

    static const ui::Color& purple();
    // A button with rounded corners on `background` inside `parent`.
    static std::shared_ptr<ui::Button> addButton(ui::View& parent, ui::Rect frame, const ui::Color& background = purple());
    // A text field tagged `tag` inside `parent`.
    static std::shared_ptr<ui::TextField> addField(ui::View& parent, ui::Rect frame, int tag);

    // One column of a price table row: its left edge, its width (the label's is 4 pt less), and
    // its text's typeface and alignment.
    struct RowColumn {
        double left;
        double width;
        const char* fontName;
        ui::TextAlignment alignment = ui::TextAlignment::Natural;
    };
    // Lays `cell` out as a price table row `width` by `height`, unselectable, on a clear ground:
    // a white label of `fontSize` pt a column, tagged 1, 2, ... in order.
    static void layOutPriceRow(ui::TableViewCell& cell, double width, double height, double fontSize,
                               std::span<const RowColumn> columns);
};
