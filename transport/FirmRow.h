#pragma once
// The layout the phone's taxi and car-rental rows share: a clear row with the firm's name in bold
// white over its number in mint at the left, and the round call button at the right. The rows'
// layouts connect the parts to their own outlets and actions. Main thread only.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class FirmRow {
public:
    struct Parts {
        std::shared_ptr<ui::Label> name;
        std::shared_ptr<ui::Label> phone;
        std::shared_ptr<ui::Button> call;
    };

    FirmRow() = delete;

    // Sizes `cell` to `size` and lays the parts on its content view.
    static Parts layOut(ui::TableViewCell& cell, ui::Size size, ui::Rect nameFrame, ui::Rect phoneFrame);
};
