/*
 * Computes the frames of a collection view's items and answers queries from the stored result. An
 * invalidation only marks the layout and asks the collection view for a layout pass; prepareLayout
 * then walks sections and items, asks for sizes, fills lines and hands the table to setPrepared.
 * The queries read that table without computing, so until the next preparation they answer with
 * the previous frames. The line arithmetic is written for vertical scrolling, with the axes
 * swapped where values enter and leave it.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace ui {

namespace {

// The flow works along lines; for horizontal scrolling lines are columns, so it swaps the axes on
// the way in and out.
Size along(Size size, bool horizontal) { return horizontal ? Size{size.height, size.width} : size; }
// Swapping twice gives back the original, so one function serves both directions: {10, 20, 30, 40}
// becomes {20, 10, 40, 30} and back.
Rect along(Rect rect, bool horizontal)
{
    return horizontal ? Rect{rect.origin.y, rect.origin.x, rect.size.height, rect.size.width} : rect;
}
EdgeInsets along(EdgeInsets inset, bool horizontal)
{
    return horizontal ? EdgeInsets{inset.left, inset.top, inset.right, inset.bottom} : inset;
}

} // namespace

void CollectionViewFlowLayout::invalidateLayout()
{
    m_valid = false;
    if (m_collectionView)
        m_collectionView->setNeedsLayout();
}

Size CollectionViewFlowLayout::sizeForItem(IndexPath indexPath)
{
    if (m_collectionView && m_collectionView->delegate()) {
        if (auto size = m_collectionView->delegate()->sizeForItemAtIndexPath(*m_collectionView, *this, indexPath))
            return *size;
    }
    return m_itemSize;
}

// The outer index must be the section and the inner one the row, because the item query indexes
// the table by them directly.
void CollectionViewFlowLayout::setPrepared(std::vector<std::vector<CollectionViewLayoutAttributes>> sections,
                                           Size contentSize)
{
    m_sections = std::move(sections);
    m_contentSize = contentSize;
    m_valid = true;
}

void CollectionViewFlowLayout::prepareLayout()
{
    if (!m_collectionView) {
        setPrepared({}, {});
        return;
    }
    const bool horizontal = m_scrollDirection == CollectionViewScrollDirection::Horizontal;
    const Size bounds = along(m_collectionView->bounds().size, horizontal);
    const EdgeInsets inset = along(m_sectionInset, horizontal);
    std::vector<std::vector<CollectionViewLayoutAttributes>> sections;
    double top = 0;
    for (int section = 0, count = m_collectionView->numberOfSections(); section < count; ++section) {
        std::vector<CollectionViewLayoutAttributes> items;
        const double left = inset.left, width = std::max(0.0, bounds.width - inset.left - inset.right);
        double lineTop = top + inset.top;
        std::vector<Rect> line; // along-line frames of the line being filled
        auto closeLine = [&](bool last) {
            if (line.empty())
                return;
            double used = 0, height = 0;
            for (const Rect& r : line) {
                used += r.width();
                height = std::max(height, r.height());
            }
            // Free space goes between the items; a lone item stands in the middle.
            double gap = line.size() > 1 ? std::max(m_minimumInteritemSpacing, (width - used) / double(line.size() - 1))
                                         : 0;
            // With width 300, three items of 90 and spacing 10, the gap is max(10, 30 / 2) = 15,
            // so the items start 0, 105 and 210 past the left inset.
            double x = line.size() > 1 ? left : left + (width - used) / 2;
            for (Rect& r : line) {
                r.origin = {x, lineTop + (height - r.height()) / 2};
                x += r.width() + gap;
            }
            // Items enter both lists together, so this line's items are the last ones in items;
            // closeLine must run before the next item is pushed.
            std::size_t first = items.size() - line.size();
            for (std::size_t i = 0; i < line.size(); ++i)
                items[first + i].frame = along(line[i], horizontal);
            lineTop += height + (last ? 0 : m_minimumLineSpacing);
            line.clear();
        };
        const int itemCount = m_collectionView->numberOfItemsInSection(section);
        for (int item = 0; item < itemCount; ++item) {
            IndexPath indexPath{section, item};
            Size size = along(sizeForItem(indexPath), horizontal);
            double used = 0;
            for (const Rect& r : line)
                used += r.width() + m_minimumInteritemSpacing;
            // used already counts the spacing after each item: with width 300, items of 90 and
            // spacing 10, a fourth needs 300 + 90 and wraps. The 1e-9 keeps rounding from wrapping
            // an exact fit, and the empty check gives an item wider than the line a line of its
            // own.
            if (!line.empty() && used + size.width > width + 1e-9)
                closeLine(false);
            line.push_back(Rect{0, 0, size.width, size.height});
            items.push_back({indexPath, {}, CollectionElementCategory::Cell});
        }
        closeLine(true);
        // A section without items still takes up its top and bottom insets.
        top = (itemCount > 0 ? lineTop : top + inset.top) + inset.bottom;
        sections.push_back(std::move(items));
    }
    setPrepared(std::move(sections), along(Size{bounds.width, top}, horizontal));
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(Rect rect)
{
    std::vector<CollectionViewLayoutAttributes> found;
    for (const auto& section : m_sections) {
        for (const auto& attributes : section) {
            if (attributes.frame.intersects(rect))
                found.push_back(attributes);
        }
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(IndexPath indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()))
        return std::nullopt;
    const auto& section = m_sections[std::size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= int(section.size()))
        return std::nullopt;
    return section[std::size_t(indexPath.row)];
}

} // namespace ui
