#pragma once
// The pieces the phone and tablet allowance rows' interface files share: the clear row, its
// wrapping white labels and the hidden alternative slots laid from the right edge. Main thread
// only; the views belong to the row they are added to.

#include "platform/ui/Label.h"
#include "shopping/QuotasTableViewCell.h"

#include <memory>

class QuotasCellParts {
public:
    QuotasCellParts() = delete;

    // Sizes the row and its content view, which is clear and never shows a selection.
    static void prepare(QuotasTableViewCell& cell, ui::Size size);
    // A white, wrapping label of the font inside `parent`.
    static std::shared_ptr<ui::Label> addLabel(ui::View& parent, ui::Rect frame, const char* font, double size);
    // The hidden slots, the last one's frame `last` and each next one `gap` further left; they keep
    // their distance from the right edge.
    static void addSlots(QuotasTableViewCell& cell, ui::Rect last, double gap);
};
