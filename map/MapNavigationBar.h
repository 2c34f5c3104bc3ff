#pragma once
// The map module's navigation bar: as high as the module settings say, whatever height it is
// offered; on phones with system 9.0 or later it leaves its entries where they were placed.
// Main thread only; made by MapNavigationController, owned by its view.

#include "platform/ui/NavigationBar.h"

class MapNavigationBar : public ui::NavigationBar {
public:
    // The offered width and the module's navigationBarHeight.
    ui::Size sizeThatFits(ui::Size size) const override;
    // The standard layout below system 9.0 or on a tablet only.
    void layoutSubviews() override;

    // Whether the running device lays the bar's entries out on each pass.
    static bool usesStandardLayout();
};
