#pragma once
// Where a collection view puts one element: the item (or supplementary view) it stands for and its
// frame in content coordinates. A plain value.

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

enum class CollectionElementCategory { Cell, SupplementaryView };

struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    Rect frame;
    CollectionElementCategory representedElementCategory = CollectionElementCategory::Cell;

    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

} // namespace ui
