#pragma once
// The base of the custom views the map screens put in their navigation bar; each reports its
// buttons to the delegate. Main thread only; loaded from an interface file, owned by its screen,
// the delegate not owned (the screen clears it, or outlives the item).

#include "platform/ui/View.h"

class MapNavigationItemDelegate;

class MapNavigationItem : public ui::View {
public:
    using ui::View::View;

    MapNavigationItemDelegate* delegate() const { return mDelegate; }
    void setDelegate(MapNavigationItemDelegate* delegate) { mDelegate = delegate; }

private:
    MapNavigationItemDelegate* mDelegate = nullptr;
};
