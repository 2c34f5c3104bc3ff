#pragma once
// A screen's title: "Ardane-Bold" at 20 pt, always shown in capitals. A screen may still change
// the font afterwards. Main thread only.

#include "platform/ui/Label.h"

#include <optional>
#include <string>

class TitleLabel : public ui::Label {
public:
    explicit TitleLabel(ui::Rect frame = {});

    // Keeps the upper-case form of the text; no text clears the label.
    void setText(std::optional<std::string> text);
};
