#pragma once
// What a collection view asks of its data source: how many sections and items, and the cell of an
// item (dequeued from the collection view). Main thread only; not owned by the collection view.

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

#include <memory>

namespace ui {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView& collectionView) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                       IndexPath indexPath) = 0;
};

} // namespace ui
