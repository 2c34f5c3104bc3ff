#pragma once
// The top bar of the tablet's shopping interface files: under the status bar, the side-menu button
// at the left and the white title across the middle, following the root's width. Main thread only;
// the views belong to the root they are added to.

#include "core/TitleLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <memory>

struct TabletTopBar {
    std::shared_ptr<ui::View> bar;
    std::shared_ptr<ui::Button> menu;
    std::shared_ptr<TitleLabel> title;

    // Adds the bar to `root`, `width` wide.
    static TabletTopBar add(ui::View& root, double width);
};
