#pragma once
// A vertical layout of items in columns of equal width, each item going to the end of the column
// that is shortest at that moment (the leftmost of equally short ones), so cards of different
// heights pack without gaps between lines. An item keeps the height its delegate (or itemSize)
// gives and takes the column's width. Main thread only; owned by its collection view.

#include "platform/ui/CollectionViewFlowLayout.h"

namespace ui {

class WaterfallLayout : public CollectionViewFlowLayout {
public:
    int columnCount() const { return m_columnCount; }
    // At least one column.
    void setColumnCount(int count);
    // Between columns; the flow's minimumInteritemSpacing stands between items of a column.
    double minimumColumnSpacing() const { return m_minimumColumnSpacing; }
    void setMinimumColumnSpacing(double spacing);

    double columnWidth() const;
    void prepareLayout() override;

private:
    int m_columnCount = 2;
    double m_minimumColumnSpacing = 10;
};

} // namespace ui
