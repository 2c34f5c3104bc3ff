#pragma once
// The alternating row colours of the longer lists (the tablet flight list, parking and travel).
// Plain values, usable on any thread.

#include "platform/ui/Color.h"

class TableViewCellColors {
public:
    TableViewCellColors() = delete;

    static ui::Color evenColor(); // grey 33
    static ui::Color oddColor();  // grey 57
};
