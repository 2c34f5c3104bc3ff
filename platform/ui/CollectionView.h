#pragma once
// A scrolling grid of items in sections, placed by a flow layout (or one of its frame-rewriting
// subclasses) and fed by a data source. Only the items in view have cells: they are asked for as
// they scroll in and go back to a reuse pool (by reuse identifier) as they scroll out. Reloading
// all items or some of them takes effect at the next layout pass: the layout is prepared again
// (asking every size anew) and the reloaded items get new cells. A tap on an item that may
// highlight selects it. Main thread only; the data source and delegate are not owned.

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class CollectionViewDataSource;
class CollectionViewDelegateFlowLayout;

class CollectionView : public ScrollView {
public:
    CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
    ~CollectionView() override;

    CollectionViewFlowLayout* collectionViewLayout() const { return m_layout.get(); }
    // Takes the layout (and points it back here); every item is placed again.
    void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
    CollectionViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegateFlowLayout* delegate() const { return m_delegate; }
    // Also the scroll view's delegate.
    void setDelegate(CollectionViewDelegateFlowLayout* delegate);

    // --- Data ---
    // Every count, size and cell is asked for again.
    void reloadData();
    // The items' sizes (all of them: one item may move the others) and the items' cells.
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    int numberOfSections();
    int numberOfItemsInSection(int section);

    // --- Cells ---
    // Makes cells for an identifier when the pool has none.
    void registerCell(std::string identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory);
    // A pooled cell (prepared for reuse) or a new one of the registered maker; nullptr for an
    // identifier with neither.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(std::string_view identifier, IndexPath indexPath);
    template<typename T>
    std::shared_ptr<T> dequeueReusableCell(std::string_view identifier, IndexPath indexPath)
    {
        return std::dynamic_pointer_cast<T>(dequeueReusableCell(identifier, indexPath));
    }
    // The item's cell while it is in view (after a layout pass), else nullptr.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    // The item under a point of the content.
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(IndexPath indexPath);

    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    void prepareIfNeeded();
    void placeCells();
    void recycle(const std::shared_ptr<CollectionViewCell>& cell);

    std::shared_ptr<CollectionViewFlowLayout> m_layout;
    CollectionViewDataSource* m_dataSource = nullptr;
    CollectionViewDelegateFlowLayout* m_delegate = nullptr;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> m_visible;
    std::set<IndexPath> m_stale; // cells to ask for again
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>, std::less<>> m_pool;
    std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>()>, std::less<>> m_factories;
    std::optional<std::vector<int>> m_counts; // items per section, asked once per reload
    bool m_placing = false;
};

} // namespace ui
