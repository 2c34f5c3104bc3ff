#pragma once
// The shadowed panel background of pop-over panels: a picture stretched on its centre lines, laid
// behind everything in the view and reaching 33 points past every edge. Main thread only.

#include "platform/ui/View.h"

class PopOverBackground {
public:
    PopOverBackground() = delete;

    // The dark panel ("modalViewBackground").
    static void addPopOverBackground(ui::View& view);
    // The white panel ("whiteModalViewBackground").
    static void addWhitePopOverBackground(ui::View& view);
};
