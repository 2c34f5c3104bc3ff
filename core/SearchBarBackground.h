#pragma once
// The program's look for a platform search bar: its own background pictures go, and its field gets
// the stretched "textFieldBackground" with no border. Main thread only.

#include "platform/ui/SearchBar.h"

class SearchBarBackground {
public:
    SearchBarBackground() = delete;

    // Removes every picture view among the bar's direct subviews, then gives every text field among
    // them the program's field background and no border.
    static void customizeBackgroung(ui::SearchBar& searchBar);
};
