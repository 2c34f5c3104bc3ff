#pragma once
// The line-by-line layout of a collection view: items (of the delegate's sizes, else itemSize)
// follow each other along a line until the next no longer fits, then a new line starts
// minimumLineSpacing further on; a line's items share its free space evenly between them (a lone
// item is centred) and are centred across the line. Sections follow each other, each within its
// insets. prepareLayout computes every frame once per invalidation; subclasses may rewrite frames
// by overriding the two attribute queries. Main thread only; owned by its collection view, which
// it points back to without owning it.

#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Geometry.h"

#include <optional>
#include <vector>

namespace ui {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
public:
    virtual ~CollectionViewFlowLayout() = default;

    // Computes the frames of every item from the collection view's data source and delegate
    // (nothing without a collection view). Subclasses that override it call it first.
    virtual void prepareLayout();
    // The content size of the last prepareLayout.
    virtual Size collectionViewContentSize() const { return m_contentSize; }
    // The elements whose frames meet the rectangle, in item order.
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(Rect rect);
    // nullopt for an item the last prepareLayout did not place.
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(IndexPath indexPath);

    CollectionView* collectionView() const { return m_collectionView; }
    // Set by the collection view that takes the layout.
    void setCollectionView(CollectionView* collectionView) { m_collectionView = collectionView; }
    // The next layout pass prepares again.
    void invalidateLayout();
    bool isValid() const { return m_valid; }

    Size itemSize() const { return m_itemSize; }
    void setItemSize(Size size) { m_itemSize = size; invalidateLayout(); }
    double minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_minimumLineSpacing = spacing; invalidateLayout(); }
    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_minimumInteritemSpacing = spacing; invalidateLayout(); }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(EdgeInsets inset) { m_sectionInset = inset; invalidateLayout(); }
    CollectionViewScrollDirection scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(CollectionViewScrollDirection direction) { m_scrollDirection = direction; invalidateLayout(); }

protected:
    // The delegate's size of the item, else itemSize.
    Size sizeForItem(IndexPath indexPath);
    // What prepareLayout leaves for the queries; subclasses with their own placing fill these.
    void setPrepared(std::vector<std::vector<CollectionViewLayoutAttributes>> sections, Size contentSize);
    const std::vector<std::vector<CollectionViewLayoutAttributes>>& preparedSections() const { return m_sections; }

private:
    CollectionView* m_collectionView = nullptr;
    Size m_itemSize{50, 50};
    double m_minimumLineSpacing = 10;
    double m_minimumInteritemSpacing = 10;
    EdgeInsets m_sectionInset;
    CollectionViewScrollDirection m_scrollDirection = CollectionViewScrollDirection::Vertical;
    bool m_valid = false;
    std::vector<std::vector<CollectionViewLayoutAttributes>> m_sections;
    Size m_contentSize;
};

} // namespace ui
