#pragma once
// The line-by-line layout settings of a collection view: item size, spacing, section insets and
// the scrolling direction, and the hook a layout runs before the collection places its items.
// A plain settings object; main thread only.

#include "platform/ui/Geometry.h"

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
public:
    virtual ~CollectionViewFlowLayout() = default;

    // Before the items are placed; the flow layout itself needs no preparation.
    virtual void prepareLayout() {}

    Size itemSize() const { return m_itemSize; }
    void setItemSize(Size size) { m_itemSize = size; }
    double minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_minimumLineSpacing = spacing; }
    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_minimumInteritemSpacing = spacing; }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(EdgeInsets inset) { m_sectionInset = inset; }
    CollectionViewScrollDirection scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(CollectionViewScrollDirection direction) { m_scrollDirection = direction; }

private:
    Size m_itemSize{50, 50};
    double m_minimumLineSpacing = 10;
    double m_minimumInteritemSpacing = 10;
    EdgeInsets m_sectionInset;
    CollectionViewScrollDirection m_scrollDirection = CollectionViewScrollDirection::Vertical;
};

} // namespace ui
