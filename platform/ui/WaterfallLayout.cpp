/*
 * Places items section by section into equal columns, growing downward. The setters only store a
 * value and invalidate; prepareLayout then computes all frames from the collection view's width,
 * the insets and the item heights, and hands them with the content size to setPrepared.
 */
#include "platform/ui/WaterfallLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <vector>

namespace ui {

void WaterfallLayout::setColumnCount(int count)
{
    // columnWidth divides by this count and prepareLayout needs at least one column to choose
    // from.
    m_columnCount = std::max(1, count);
    invalidateLayout();
}

void WaterfallLayout::setMinimumColumnSpacing(double spacing)
{
    m_minimumColumnSpacing = spacing;
    invalidateLayout();
}

double WaterfallLayout::columnWidth() const
{
    double width = collectionView() ? collectionView()->bounds().width() : 0;
    EdgeInsets inset = sectionInset();
    // A width of 320 with side insets of 10, spacing 10 and two columns leaves 290, so each column
    // is 145 wide. The clamp below covers a missing or too narrow view.
    width -= inset.left + inset.right + m_minimumColumnSpacing * (m_columnCount - 1);
    return std::max(0.0, width / m_columnCount);
}

void WaterfallLayout::prepareLayout()
{
    CollectionView* view = collectionView();
    if (!view) {
        setPrepared({}, {});
        return;
    }
    const EdgeInsets inset = sectionInset();
    const double width = columnWidth();
    std::vector<std::vector<CollectionViewLayoutAttributes>> sections;
    double top = 0;
    for (int section = 0, count = view->numberOfSections(); section < count; ++section) {
        std::vector<double> bottoms(std::size_t(m_columnCount), top + inset.top);
        std::vector<CollectionViewLayoutAttributes> items;
        const int itemCount = view->numberOfItemsInSection(section);
        for (int item = 0; item < itemCount; ++item) {
            IndexPath indexPath{section, item};
            // With spacing 10 and heights 100, 40 and 50 from y 0, the columns stand at 110 and 50
            // after two items, so the third goes to the second column at y 50.
            auto column = std::size_t(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
            double x = inset.left + double(column) * (width + m_minimumColumnSpacing);
            Rect frame{x, bottoms[column], width, sizeForItem(indexPath).height};
            bottoms[column] = frame.maxY() + minimumInteritemSpacing();
            items.push_back({indexPath, frame, CollectionElementCategory::Cell});
        }
        // Starting from the top inset makes an empty section exactly as high as its two vertical
        // insets.
        double bottom = top + inset.top;
        for (std::size_t column = 0; column < bottoms.size(); ++column) {
            // A column's end holds one spacing too many after its last item.
            if (bottoms[column] > top + inset.top)
                bottom = std::max(bottom, bottoms[column] - minimumInteritemSpacing());
        }
        top = bottom + inset.bottom;
        sections.push_back(std::move(items));
    }
    setPrepared(std::move(sections), {view->bounds().width(), top});
}

} // namespace ui
