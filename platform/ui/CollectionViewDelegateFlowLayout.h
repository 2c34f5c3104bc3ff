#pragma once
// What a collection view asks of and tells its delegate: each item's size for the layout, whether a
// touched item highlights and its selection. Every call has a default; the delegate is also the
// collection's scroll view delegate. Main thread only; not owned by the collection view.

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <optional>

namespace ui {

class CollectionView;
class CollectionViewFlowLayout;

class CollectionViewDelegateFlowLayout : public ScrollViewDelegate {
public:
    // nullopt: the layout's itemSize.
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView& collectionView,
                                                       CollectionViewFlowLayout& layout, IndexPath indexPath)
    {
        return std::nullopt;
    }
    // An item that does not highlight is not selected either.
    virtual bool shouldHighlightItemAtIndexPath(CollectionView& collectionView, IndexPath indexPath) { return true; }
    virtual void didSelectItemAtIndexPath(CollectionView& collectionView, IndexPath indexPath) {}
};

} // namespace ui
