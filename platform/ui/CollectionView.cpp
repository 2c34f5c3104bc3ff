/*
 * Keeps cells only for the items inside the bounds and matches them to the layout on each layout
 * pass. Changes to data, layout or delegate only mark things as out of date: counts are dropped,
 * cells are listed as stale, the layout is invalidated. The next pass prepares the layout, keeps
 * the cells that still fit, asks the data source for the others and pools what is left over.
 * Queries by point or index path prepare the layout themselves, but do not create cells.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/Touch.h"

#include <utility>

namespace ui {

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame)
{
    setCollectionViewLayout(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>());
}

CollectionView::~CollectionView()
{
    // The layout is shared and may outlive this view, so its pointer back must be cleared.
    if (m_layout)
        m_layout->setCollectionView(nullptr);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout)
{
    // Detaching comes first, so setting the same layout again still ends with it pointing here.
    if (m_layout)
        m_layout->setCollectionView(nullptr);
    m_layout = std::move(layout);
    if (m_layout) {
        m_layout->setCollectionView(this);
        m_layout->invalidateLayout();
    }
    setNeedsLayout();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegateFlowLayout* delegate)
{
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
    if (m_layout)
        m_layout->invalidateLayout();
}

void CollectionView::reloadData()
{
    m_counts.reset();
    // Without this the pass would keep the cells of items still in view and show their old
    // content.
    for (const auto& [indexPath, cell] : m_visible)
        m_stale.insert(indexPath);
    if (m_layout)
        m_layout->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    // Paths that are not in view do no harm: the next placement empties the set, and those items
    // get a cell when they scroll in.
    m_stale.insert(indexPaths.begin(), indexPaths.end());
    if (m_layout)
        m_layout->invalidateLayout();
    setNeedsLayout();
}

int CollectionView::numberOfSections()
{
    // All counts are asked for in one go and kept until the next reload. Negative answers count as
    // 0, and no data source means no sections.
    if (!m_counts) {
        m_counts.emplace();
        int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInCollectionView(*this)) : 0;
        for (int section = 0; section < sections; ++section)
            m_counts->push_back(std::max(0, m_dataSource->numberOfItemsInSection(*this, section)));
    }
    return int(m_counts->size());
}

int CollectionView::numberOfItemsInSection(int section)
{
    // Asking for the number of sections also fills the counts that the next line reads.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return (*m_counts)[std::size_t(section)];
}

void CollectionView::registerCell(std::string identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory)
{
    m_factories[std::move(identifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(std::string_view identifier, IndexPath)
{
    // Takes the cell pooled last. It is reset here on the way out, not when it goes into the pool,
    // so a pooled cell still has its old content.
    if (auto pool = m_pool.find(identifier); pool != m_pool.end() && !pool->second.empty()) {
        auto cell = std::move(pool->second.back());
        pool->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    if (auto factory = m_factories.find(identifier); factory != m_factories.end() && factory->second)
        return factory->second();
    return nullptr;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath indexPath) const
{
    auto found = m_visible.find(indexPath);
    return found == m_visible.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const
{
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    // The map is sorted, so cells come in index path order, the same order as
    // indexPathsForVisibleItems.
    for (const auto& [indexPath, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : m_visible)
        paths.push_back(indexPath);
    return paths;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    for (const auto& [indexPath, visible] : m_visible) {
        if (visible.get() == &cell)
            return indexPath;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point)
{
    prepareIfNeeded();
    if (!m_layout)
        return std::nullopt;
    // The one-point square can also touch a neighbouring item, so each frame is tested against the
    // point itself.
    for (const auto& attributes : m_layout->layoutAttributesForElementsInRect({point.x, point.y, 1, 1})) {
        if (attributes.representedElementCategory == CollectionElementCategory::Cell
            && attributes.frame.contains(point))
            return attributes.indexPath;
    }
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(IndexPath indexPath)
{
    prepareIfNeeded();
    return m_layout ? m_layout->layoutAttributesForItemAtIndexPath(indexPath) : std::nullopt;
}

void CollectionView::prepareIfNeeded()
{
    // A valid layout is left alone, which makes this cheap to call before every query.
    if (!m_layout || m_layout->isValid())
        return;
    m_layout->prepareLayout();
    // Preparing may change the content's extent, so the scroll size follows at once.
    setContentSize(m_layout->collectionViewContentSize());
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell)
{
    cell->removeFromSuperview();
    // Filed under the cell's own identifier, which must equal the one later asked for if the cell
    // is to be found again.
    m_pool[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // A size asked for while cells are made may reload an item: place again until nothing changed.
    if (m_placing)
        return;
    m_placing = true;
    placeCells();
    // At most four placements in all, so a data source that reloads on every pass cannot loop
    // forever; what remains waits for a later pass.
    for (int pass = 1; pass < 4 && ((m_layout && !m_layout->isValid()) || !m_stale.empty()); ++pass)
        placeCells();
    m_placing = false;
}

void CollectionView::placeCells()
{
    prepareIfNeeded();
    // Emptied before any cell is asked for, so items reloaded during this placement land in a
    // fresh set and cause another one.
    std::set<IndexPath> stale = std::exchange(m_stale, {});
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> placed;
    if (m_layout && m_dataSource) {
        for (const auto& attributes : m_layout->layoutAttributesForElementsInRect(bounds())) {
            if (attributes.representedElementCategory != CollectionElementCategory::Cell)
                continue;
            std::shared_ptr<CollectionViewCell> cell;
            if (auto kept = m_visible.find(attributes.indexPath); kept != m_visible.end() && !stale.contains(attributes.indexPath)) {
                cell = std::move(kept->second);
                // Cells taken over leave the old map, so what remains in it at the end is stale or
                // out of view.
                m_visible.erase(kept);
            } else {
                // A stale item's old cell is not in the pool yet, so a dequeue here cannot hand it
                // back.
                cell = m_dataSource->cellForItemAtIndexPath(*this, attributes.indexPath);
                // An item without a cell stays blank and is asked for again at the next placement.
                if (!cell)
                    continue;
            }
            cell->setFrame(attributes.frame);
            if (cell->superview() != this)
                addSubview(cell);
            placed[attributes.indexPath] = std::move(cell);
        }
    }
    // With no layout or no data source nothing was placed, and every cell ends up in the pool.
    for (const auto& [indexPath, cell] : m_visible)
        recycle(cell);
    m_visible = std::move(placed);
}

void CollectionView::touchesEnded(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesEnded(touches, event);
    // A touch that ends while the content is dragging or still gliding does not select.
    if (touches.empty() || isDragging() || isDecelerating())
        return;
    auto indexPath = indexPathForItemAtPoint(touches.front()->locationInView(this));
    // Without a delegate nothing can be selected, and a refused highlight refuses the selection
    // too.
    if (!indexPath || !m_delegate || !m_delegate->shouldHighlightItemAtIndexPath(*this, *indexPath))
        return;
    m_delegate->didSelectItemAtIndexPath(*this, *indexPath);
}

} // namespace ui
