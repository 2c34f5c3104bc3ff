/*
 * Shows a scrolling list of rows in sections, with cells only for the rows in view.
 * computeGeometry() asks the data source and delegate for counts and heights and records where
 * sections and rows lie; layoutSubviews() places cells and section views from that record. Cells
 * that leave go to m_pool by identifier and come back through dequeueReusableCellWithIdentifier().
 * Changes are collected between beginUpdates() and endUpdates(), then apply() maps old paths to
 * new ones, so the data source must hold the new data by then.
 */
#include "platform/ui/TableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

std::shared_ptr<View> defaultSectionView(const std::string& title, bool header)
{
    auto view = std::make_shared<View>(Rect{0, 0, 320, 22});
    view->setBackgroundColor(Color::rgb255(247, 247, 247));
    auto label = view->addSubview(std::make_shared<Label>(Rect{TableViewCell::defaultMargin, 0, 290, 22}));
    label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    label->setBackgroundColor(Color::clearColor());
    label->setFont(header ? Font::boldSystemFontOfSize(14) : Font::systemFontOfSize(13));
    label->setTextColor(header ? Color::blackColor() : Color::grayColor());
    label->setText(title);
    return view;
}

} // namespace

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame)
    , m_style(style)
{
    setBackgroundColor(style == TableViewStyle::Plain ? Color::whiteColor() : Color::rgb255(239, 239, 244));
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    m_geometryValid = false;
    setNeedsLayout();
}

// The same object also serves as the scroll view's delegate. Row, header and footer heights may
// come from it, so the geometry is computed again at the next layout.
void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setRowHeight(double height)
{
    m_rowHeight = height;
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height)
{
    m_estimatedRowHeight = height;
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewSeparatorStyle style)
{
    // Only cells in view need the change now; cells made later read the stored style and colour in
    // configure().
    m_separatorStyle = style;
    for (auto& [ip, cell] : m_visible)
        cell->setSeparator(style == TableViewSeparatorStyle::SingleLine, m_separatorColor);
}

void TableView::setSeparatorColor(const Color& color)
{
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(EdgeInsets inset)
{
    m_separatorInset = inset;
    for (auto& [ip, cell] : m_visible)
        cell->setSeparatorInset(inset);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    if (m_tableHeaderView)
        m_tableHeaderView->removeFromSuperview();
    m_tableHeaderView = std::move(view);
    if (m_tableHeaderView)
        addSubview(m_tableHeaderView);
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    if (m_tableFooterView)
        m_tableFooterView->removeFromSuperview();
    m_tableFooterView = std::move(view);
    if (m_tableFooterView)
        addSubview(m_tableFooterView);
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view)
{
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    // Index 0 keeps it beneath the cells, and placeCells() counts on that slot when it picks where
    // to insert them. It takes no room in the content, so the geometry stays valid.
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

// --- Geometry ---

void TableView::ensureGeometry()
{
    if (!m_geometryValid)
        computeGeometry();
}

std::shared_ptr<View> TableView::sectionView(int section, bool header)
{
    auto key = std::make_pair(section, header);
    if (auto it = m_sectionViews.find(key); it != m_sectionViews.end())
        return it->second;
    std::shared_ptr<View> view;
    if (m_delegate)
        view = header ? m_delegate->viewForHeaderInSection(*this, section)
                      : m_delegate->viewForFooterInSection(*this, section);
    if (!view && m_dataSource) {
        std::string title = header ? m_dataSource->titleForHeaderInSection(*this, section)
                                   : m_dataSource->titleForFooterInSection(*this, section);
        if (!title.empty())
            view = defaultSectionView(title, header);
    }
    // Null is stored too, so a section without a header is asked about once, not at every layout.
    // Entries last until reloadData() or a change of sections in apply() clears them.
    m_sectionViews[key] = view;
    return view;
}

double TableView::headerHeight(int section)
{
    double h = m_delegate ? m_delegate->heightForHeaderInSection(*this, section) : automaticDimension;
    // A negative height asks for the automatic one: the table's default if the section has a view,
    // 0 if it has none. Zero or more from the delegate is taken as it is.
    if (h < 0)
        h = sectionView(section, true) ? m_sectionHeaderHeight : 0;
    return h;
}

double TableView::footerHeight(int section)
{
    double h = m_delegate ? m_delegate->heightForFooterInSection(*this, section) : automaticDimension;
    if (h < 0)
        h = sectionView(section, false) ? m_sectionFooterHeight : 0;
    return h;
}

// Rebuilds m_sections from top to bottom with y as the running edge; the final y, both table end
// views included, is the content height.
void TableView::computeGeometry()
{
    // Set before the callbacks run, so a delegate that asks for a count or a rectangle from inside
    // one doesn't start the computation again; it sees the sections finished so far.
    m_geometryValid = true;
    m_sections.clear();
    int count = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(*this)) : 0;
    double y = m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.header = headerHeight(s);
        int rows = std::max(0, m_dataSource->numberOfRowsInSection(*this, s));
        section.rowTops.reserve(std::size_t(rows));
        section.automatic.reserve(std::size_t(rows));
        for (int r = 0; r < rows; ++r) {
            // Tops count from the section's first row, not from the top of the content: heights
            // 44, 60 and 44 give tops 0, 44 and 104 and a rowsHeight of 148.
            section.rowTops.push_back(section.rowsHeight);
            double h = m_delegate ? m_delegate->heightForRowAtIndexPath(*this, {s, r}) : m_rowHeight;
            bool automatic = h == automaticDimension;
            if (automatic) {
                // An automatic row takes its measured height if it has one, then the estimate,
                // then 44. layoutCells() replaces a guess once the row comes into view.
                auto measured = m_measured.find({s, r});
                h = measured != m_measured.end() ? measured->second
                    : m_estimatedRowHeight > 0   ? m_estimatedRowHeight
                                                 : 44;
            }
            section.automatic.push_back(automatic);
            // A negative height counts as 0, which keeps rowTops in ascending order for the binary
            // searches.
            section.rowsHeight += std::max(0.0, h);
        }
        section.footer = footerHeight(s);
        y += section.height();
        m_sections.push_back(std::move(section));
    }
    if (m_tableFooterView)
        y += m_tableFooterView->frame().height();
    setContentSize({bounds().width(), y});
}

int TableView::numberOfSections()
{
    ensureGeometry();
    return int(m_sections.size());
}

int TableView::numberOfRowsInSection(int section)
{
    ensureGeometry();
    return section >= 0 && section < int(m_sections.size()) ? int(m_sections[std::size_t(section)].rowTops.size())
                                                            : 0;
}

bool TableView::isValid(IndexPath ip)
{
    return ip.row >= 0 && ip.row < numberOfRowsInSection(ip.section);
}

Rect TableView::rectForSection(int section)
{
    ensureGeometry();
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    auto& s = m_sections[std::size_t(section)];
    return {0, s.top, bounds().width(), s.height()};
}

Rect TableView::rectForHeaderInSection(int section)
{
    Rect r = rectForSection(section);
    return r.isEmpty() ? Rect{} : Rect{0, r.y(), r.width(), m_sections[std::size_t(section)].header};
}

Rect TableView::rectForFooterInSection(int section)
{
    Rect r = rectForSection(section);
    if (r.isEmpty())
        return {};
    double h = m_sections[std::size_t(section)].footer;
    return {0, r.maxY() - h, r.width(), h};
}

Rect TableView::rectForRowAtIndexPath(IndexPath ip)
{
    if (!isValid(ip))
        return {};
    auto& s = m_sections[std::size_t(ip.section)];
    auto r = std::size_t(ip.row);
    double top = s.rowTops[r];
    // A row ends where the next one begins, the last at rowsHeight. With tops 0, 44 and 104, a
    // section at 50 and a header of 22, row 1 starts at 50 + 22 + 44 = 116 and is 104 - 44 = 60
    // high.
    double bottom = r + 1 < s.rowTops.size() ? s.rowTops[r + 1] : s.rowsHeight;
    return {0, s.top + s.header + top, bounds().width(), bottom - top};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p)
{
    ensureGeometry();
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        auto& section = m_sections[s];
        double rowsTop = section.top + section.header;
        if (p.y < rowsTop || p.y >= rowsTop + section.rowsHeight)
            continue;
        // Finds the first row that starts below the point; the row before it holds the point. At
        // 50 with tops 0, 44 and 104 the search stops at 104 and gives row 1. A row of zero height
        // shares its top with the next row and is passed over. Points on headers and footers give
        // no row.
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), p.y - rowsTop);
        if (it == section.rowTops.begin())
            return std::nullopt;
        return IndexPath{int(s), int(it - section.rowTops.begin()) - 1};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    for (auto& [ip, c] : m_visible)
        if (c.get() == &cell)
            return ip;
    return std::nullopt;
}

// --- Cells ---

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(std::string_view identifier)
{
    // The most recently recycled cell goes out first, reset by prepareForReuse(). With none in the
    // pool a registered factory makes a new one; null means the data source must make its own.
    auto it = m_pool.find(identifier);
    if (it != m_pool.end() && !it->second.empty()) {
        auto cell = std::move(it->second.back());
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    if (auto factory = m_factories.find(identifier); factory != m_factories.end())
        return factory->second();
    return nullptr;
}

void TableView::registerCell(std::string identifier, std::function<std::shared_ptr<TableViewCell>()> factory)
{
    m_factories[std::move(identifier)] = std::move(factory);
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    // Without an identifier nothing could ask for the cell again, so it isn't pooled.
    if (!cell->reuseIdentifier().empty())
        m_pool[cell->reuseIdentifier()].push_back(cell);
}

// Brings a new or reused cell in line with the table's state for this path. A reused cell may
// still carry the selection or editing look of its former row, so both are compared with the
// table's and set without animation where they differ.
void TableView::configure(TableViewCell& cell, IndexPath ip)
{
    cell.setFrame(rectForRowAtIndexPath(ip));
    cell.setSeparator(m_separatorStyle == TableViewSeparatorStyle::SingleLine, m_separatorColor);
    cell.setSeparatorInset(m_separatorInset);
    auto style = TableViewCellEditingStyle::None;
    bool indent = true;
    // With a delegate, its answer decides the style whether or not the table is editing. Without
    // one, a row gets the delete style only while the table is editing and the data source lets
    // the row be edited.
    if (m_delegate) {
        style = m_delegate->editingStyleForRowAtIndexPath(*this, ip);
        indent = m_delegate->shouldIndentWhileEditingRowAtIndexPath(*this, ip);
    } else if (m_editing && m_dataSource && m_dataSource->canEditRowAtIndexPath(*this, ip)) {
        style = TableViewCellEditingStyle::Delete;
    }
    cell.setEditingStyle(style, indent);
    if (cell.isEditing() != m_editing)
        cell.setEditing(m_editing, false);
    bool selected = m_selected.contains(ip);
    if (cell.isSelected() != selected)
        cell.setSelected(selected, false);
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath ip)
{
    auto cell = m_dataSource->cellForRowAtIndexPath(*this, ip);
    if (!cell) {
        foundation::logError("cellForRowAtIndexPath", "the data source gave no cell; the row stays empty");
        // The blank cell enters m_visible like a real one, so the row isn't asked for again at
        // each layout while it stays in view.
        cell = std::make_shared<TableViewCell>();
    }
    configure(*cell, ip);
    return cell;
}

void TableView::layoutSubviews()
{
    ensureGeometry();
    if (contentSize().width != bounds().width())
        setContentSize({bounds().width(), contentSize().height});
    layoutCells();
    layoutSectionViews();
}

void TableView::layoutCells()
{
    // Rows measured as they come into view move the rows after them, which may bring more rows in.
    placeCells();
    // Stops when no newly measured height differs from the geometry. The limit of 8 rounds bounds
    // the work of one layout when each round brings in more unmeasured rows.
    for (int round = 0; round < 8 && measureVisibleRows(); ++round) {
        computeGeometry();
        placeCells();
    }
}

// Asks each automatic cell in view for its height at the table's width, once until m_measuredFresh
// forgets the row. The geometry isn't touched here: true tells layoutCells() to compute it again.
// A row estimated at 44 that measures 60 gives true; if it measures 44 it doesn't.
bool TableView::measureVisibleRows()
{
    bool changed = false;
    for (auto& [ip, cell] : m_visible) {
        auto& section = m_sections[std::size_t(ip.section)];
        if (!section.automatic[std::size_t(ip.row)] || m_measuredFresh.contains(ip))
            continue;
        double h = std::max(0.0, cell->sizeThatFits({bounds().width(), 0}).height);
        m_measuredFresh.insert(ip);
        m_measured[ip] = h;
        changed = changed || rectForRowAtIndexPath(ip).height() != h;
    }
    return changed;
}

// Makes m_visible match the rows that meet the bounds, whose origin moves with scrolling: it lists
// the wanted rows, recycles the other cells, then moves or makes the rest.
void TableView::placeCells()
{
    Rect visible = bounds();
    std::vector<IndexPath> wanted;
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        auto& section = m_sections[s];
        double rowsTop = section.top + section.header;
        if (rowsTop > visible.maxY())
            break;
        if (rowsTop + section.rowsHeight < visible.minY() || section.rowTops.empty())
            continue;
        // Finds the row under the top edge: with tops 0, 44 and 88 and an edge 50 below the first
        // row's top, the search stops at 88 and r is 1. When the rows start below the edge, r is
        // 0.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), visible.minY() - rowsTop);
        std::size_t r = first == section.rowTops.begin() ? 0 : std::size_t(first - section.rowTops.begin()) - 1;
        for (; r < section.rowTops.size() && rowsTop + section.rowTops[r] < visible.maxY(); ++r)
            wanted.push_back({int(s), int(r)});
    }

    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // binary_search needs wanted in order, which the loops above give: sections ascending, and
        // rows ascending within each.
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        // Recycling comes before makeCell(), so a row scrolling in can reuse the cell of one that
        // just scrolled out.
        recycle(it->second);
        it = m_visible.erase(it);
    }
    // New cells go in right above the background view and below the section views already added,
    // so a header held at the top covers the rows passing under it.
    std::size_t cellIndex = m_backgroundView ? 1 : 0;
    for (IndexPath ip : wanted) {
        if (auto it = m_visible.find(ip); it != m_visible.end()) {
            Rect r = rectForRowAtIndexPath(ip);
            // A cell still sliding to its place is left alone, so this pass doesn't disturb the
            // animation apply() started.
            if (it->second->frame() != r && !Animation::isAnimating(*it->second))
                it->second->setFrame(r);
            continue;
        }
        auto cell = makeCell(ip);
        insertSubview(cell, cellIndex);
        m_visible[ip] = cell;
        if (m_delegate)
            m_delegate->willDisplayCell(*this, *cell, ip);
    }
}

void TableView::layoutSectionViews()
{
    Rect visible = bounds();
    double width = visible.width();
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        auto& section = m_sections[s];
        bool inView = section.top < visible.maxY() && section.top + section.height() > visible.minY();
        for (bool header : {true, false}) {
            auto view = sectionView(int(s), header);
            if (!view)
                continue;
            double h = header ? section.header : section.footer;
            // A section view out of view or without height leaves the table but stays in
            // m_sectionViews, so it can return without being asked for again.
            if (!inView || h <= 0) {
                view->removeFromSuperview();
                continue;
            }
            double y = header ? section.top : section.top + section.height() - h;
            // The section's end limits how far its header travels: with a top of 100, a height of
            // 300 and a header of 22, a visible edge at 250 puts it at 250, but an edge at 390
            // puts it at 378, so it leaves along with its last rows.
            if (header && m_style == TableViewStyle::Plain) // headers stay at the top while their rows pass
                y = std::clamp(visible.minY() + contentInset().top, section.top, section.top + section.height() - h);
            view->setFrame({0, y, width, h});
            addSubview(view);
        }
    }
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame({0, 0, width, m_tableHeaderView->frame().height()});
    if (m_tableFooterView) {
        double h = m_tableFooterView->frame().height();
        m_tableFooterView->setFrame({0, contentSize().height - h, width, h});
    }
    if (m_backgroundView) {
        m_backgroundView->setFrame(visible);
        sendSubviewToBack(m_backgroundView.get());
    }
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells()
{
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [ip, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (auto& [ip, cell] : m_visible)
        paths.push_back(ip);
    return paths;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath ip)
{
    layoutIfNeeded();
    auto it = m_visible.find(ip);
    return it == m_visible.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(IndexPath ip, TableViewScrollPosition position, bool animated)
{
    if (!isValid(ip)) {
        foundation::logError("scrollToRowAtIndexPath", "no such row");
        return;
    }
    Rect r = rectForRowAtIndexPath(ip);
    double top = r.minY();
    if (m_style == TableViewStyle::Plain)
        top -= m_sections[std::size_t(ip.section)].header; // under the header that stays at the top
    double height = bounds().height();
    double y = contentOffset().y;
    // With no position given, the table scrolls by the least that shows the row: to the top edge
    // if it starts above, to the bottom edge if it ends below, otherwise not at all.
    if (position == TableViewScrollPosition::None) {
        if (top < y + contentInset().top)
            position = TableViewScrollPosition::Top;
        else if (r.maxY() > y + height - contentInset().bottom)
            position = TableViewScrollPosition::Bottom;
    }
    switch (position) {
    case TableViewScrollPosition::Top: y = top - contentInset().top; break;
    case TableViewScrollPosition::Middle: y = r.midY() - height / 2; break;
    case TableViewScrollPosition::Bottom: y = r.maxY() - height + contentInset().bottom; break;
    case TableViewScrollPosition::None: break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// --- Data changes ---

void TableView::reloadData()
{
    for (auto& [key, view] : m_sectionViews)
        if (view)
            view->removeFromSuperview();
    m_sectionViews.clear();
    for (auto& [ip, cell] : m_visible)
        recycle(cell);
    m_visible.clear();
    m_selected.clear();
    // A touch in progress selects nothing when it ends, since its path may now mean another row.
    m_touchedRow.reset();
    m_measuredFresh.clear(); // kept heights stay as estimates until the rows show again
    computeGeometry();
    setNeedsLayout();
}


void TableView::beginUpdates()
{
    // Calls nest, and only the outermost endUpdates() applies the batch. The row and section
    // methods use the same pair, so one called alone applies at once.
    ++m_updateDepth;
}

void TableView::endUpdates()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // m_update is emptied before apply() runs, so a change recorded by a callback meanwhile starts
    // a new batch.
    apply(std::exchange(m_update, {}));
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation)
{
    beginUpdates();
    m_update.reloaded.insert(m_update.reloaded.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation)
{
    beginUpdates();
    // These paths count in the new data; deleted and reloaded paths count in the old.
    m_update.inserted.insert(m_update.inserted.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    beginUpdates();
    m_update.deleted.insert(m_update.deleted.end(), indexPaths.begin(), indexPaths.end());
    m_update.deleteAnimation = animation;
    endUpdates();
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation)
{
    beginUpdates();
    m_update.reloadedSections.insert(m_update.reloadedSections.end(), sections.begin(), sections.end());
    endUpdates();
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation)
{
    beginUpdates();
    m_update.insertedSections.insert(m_update.insertedSections.end(), sections.begin(), sections.end());
    endUpdates();
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    beginUpdates();
    m_update.deletedSections.insert(m_update.deletedSections.end(), sections.begin(), sections.end());
    m_update.deleteAnimation = animation;
    endUpdates();
}

// Builds a map from old rows to new ones, checks it against the data source's counts, then carries
// cells, selection and measured heights across. The table's own state stays untouched until the
// checks have passed.
void TableView::apply(Update update)
{
    if (!m_geometryValid || !m_dataSource) {
        computeGeometry();
        setNeedsLayout();
        return;
    }
    // Where each old section and row goes: -1 when deleted. The data source must agree with the change.
    int oldSections = int(m_sections.size());
    int newSections = m_dataSource->numberOfSectionsInTableView(*this);
    std::set<int> deletedSections, insertedSections, reloadedSections;
    bool consistent = true;
    // insert().second is false for a number given twice, so a duplicate counts as inconsistent,
    // like a number out of range.
    for (int s : update.deletedSections)
        consistent = consistent && s >= 0 && s < oldSections && deletedSections.insert(s).second;
    for (int s : update.insertedSections)
        consistent = consistent && s >= 0 && s < newSections && insertedSections.insert(s).second;
    for (int s : update.reloadedSections)
        consistent = consistent && s >= 0 && s < oldSections && !deletedSections.contains(s) && reloadedSections.insert(s).second;
    consistent = consistent
        && newSections == oldSections - int(deletedSections.size()) + int(insertedSections.size());
    std::vector<int> sectionMoves;
    // Surviving sections take the new places in order, skipping those held by inserted ones. With
    // three old sections, deleting 1 and inserting at 0 gives {1, -1, 2}.
    for (int s = 0, next = 0; consistent && s < oldSections; ++s) {
        if (deletedSections.contains(s)) {
            sectionMoves.push_back(-1);
            continue;
        }
        while (insertedSections.contains(next))
            ++next;
        sectionMoves.push_back(next++);
    }
    std::vector<std::vector<int>> moves(m_sections.size());
    for (std::size_t s = 0; consistent && s < m_sections.size(); ++s) {
        int oldCount = int(m_sections[s].rowTops.size());
        int to = sectionMoves[s];
        if (to < 0 || reloadedSections.contains(int(s))) { // every old row goes
            moves[s].assign(std::size_t(oldCount), -1);
            continue;
        }
        std::set<int> deleted, inserted;
        for (auto& ip : update.deleted)
            if (ip.section == int(s))
                consistent = consistent && ip.row >= 0 && ip.row < oldCount && deleted.insert(ip.row).second;
        // Asked by the new section number, as the data source already holds the new data.
        int newCount = m_dataSource->numberOfRowsInSection(*this, to);
        for (auto& ip : update.inserted)
            if (ip.section == to)
                consistent = consistent && ip.row >= 0 && ip.row < newCount && inserted.insert(ip.row).second;
        consistent = consistent && newCount == oldCount - int(deleted.size()) + int(inserted.size());
        int next = 0;
        // The same walk for rows: five rows with 1 deleted and 3 inserted give {0, -1, 1, 2, 4},
        // and the new count must be 5 - 1 + 1 = 5.
        for (int r = 0; consistent && r < oldCount; ++r) {
            if (deleted.contains(r)) {
                moves[s].push_back(-1);
                continue;
            }
            while (inserted.contains(next))
                ++next;
            moves[s].push_back(next++);
        }
    }
    // The loop above passes over paths whose section is deleted, reloaded, inserted or out of
    // range, so the section numbers are checked here.
    for (auto& ip : update.deleted)
        consistent = consistent && ip.section >= 0 && ip.section < oldSections;
    for (auto& ip : update.inserted)
        consistent = consistent && ip.section >= 0 && ip.section < newSections;
    if (!consistent) {
        foundation::logError("endUpdates", "the rows changed do not add up with the data source's counts; "
                                           "the table reloads");
        reloadData();
        return;
    }

    // Gives the new path of an old row, or nothing when the row is gone or its section is
    // reloaded. The section must be one that existed before the change.
    auto moved = [&](IndexPath ip) -> std::optional<IndexPath> {
        auto& section = moves[std::size_t(ip.section)];
        if (ip.row < 0 || ip.row >= int(section.size()) || section[std::size_t(ip.row)] < 0)
            return std::nullopt;
        return IndexPath{sectionMoves[std::size_t(ip.section)], section[std::size_t(ip.row)]};
    };
    auto inReloadedSection = [&](IndexPath ip) { return reloadedSections.contains(ip.section); };
    auto reloaded = [&](IndexPath ip) {
        return std::find(update.reloaded.begin(), update.reloaded.end(), ip) != update.reloaded.end();
    };

    // The cell of a deleted row slides out, one in a reloaded row or section goes to the pool so
    // that placeCells() asks for it anew, and the rest are kept under their new paths.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> stay;
    for (auto& [ip, cell] : m_visible) {
        auto to = moved(ip);
        if (!to && inReloadedSection(ip))
            recycle(cell);
        else if (!to)
            slideOut(cell, update.deleteAnimation);
        else if (reloaded(ip))
            recycle(cell);
        else
            stay[*to] = cell;
    }
    // The selection follows its rows: a row that shifts or is reloaded by itself stays selected.
    std::set<IndexPath> selected;
    for (auto& ip : m_selected)
        if (auto to = moved(ip))
            selected.insert(*to);
    m_selected = std::move(selected);
    m_visible = std::move(stay);
    m_touchedRow.reset();
    std::map<IndexPath, double> measured;
    std::set<IndexPath> fresh;
    for (auto& [ip, h] : m_measured) {
        // m_measured outlives reloadData(), so it can hold sections beyond the current count,
        // which moved() can't take.
        auto to = ip.section < int(moves.size()) ? moved(ip) : std::nullopt;
        if (!to)
            continue;
        measured[*to] = h;
        // A reloaded row keeps its old height as a guess but is measured again once in view.
        if (m_measuredFresh.contains(ip) && !reloaded(ip))
            fresh.insert(*to);
    }
    m_measured = std::move(measured);
    m_measuredFresh = std::move(fresh);
    if (!deletedSections.empty() || !insertedSections.empty() || !reloadedSections.empty()) {
        for (auto& [key, view] : m_sectionViews) // headers and footers are asked for again by their new places
            if (view)
                view->removeFromSuperview();
        m_sectionViews.clear();
    }

    // The new geometry must stand before the animation, whose block reads the kept cells' new
    // places from it. Inserted and reloaded rows get their cells at the next layout, directly in
    // place.
    computeGeometry();
    Animation::animate(rowAnimationDuration, [&] {
        for (auto& [ip, cell] : m_visible)
            cell->setFrame(rectForRowAtIndexPath(ip));
    });
    setNeedsLayout();
}

void TableView::slideOut(const std::shared_ptr<TableViewCell>& cell, TableViewRowAnimation animation)
{
    if (animation == TableViewRowAnimation::None || !window()) {
        recycle(cell);
        return;
    }
    // The animation may end after the table is gone, so its completion holds the table weakly and
    // the cell strongly.
    std::weak_ptr<View> weakTable = weak_from_this();
    Rect frame = cell->frame();
    Animation::animate(
        rowAnimationDuration,
        [&] {
            if (animation == TableViewRowAnimation::Right)
                cell->setFrame(frame.offsetBy(frame.width(), 0));
            else if (animation == TableViewRowAnimation::Left)
                cell->setFrame(frame.offsetBy(-frame.width(), 0));
            else
                cell->setAlpha(0);
        },
        [weakTable, cell](bool) {
            // A faded cell ends at alpha 0 and would be invisible when reused.
            cell->setAlpha(1);
            if (auto table = weakTable.lock())
                static_cast<TableView&>(*table).recycle(cell);
            else
                cell->removeFromSuperview();
        });
}

// --- Selection ---

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (m_selected.empty())
        return std::nullopt;
    return *m_selected.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return {m_selected.begin(), m_selected.end()};
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> ip, bool animated, TableViewScrollPosition position)
{
    // No path clears the whole selection. The loop walks a copy because deselectRowAtIndexPath()
    // erases from m_selected. The delegate isn't told of a selection made here; touchesEnded()
    // does that for taps.
    if (!m_allowsMultipleSelection || !ip) {
        for (auto old : std::set<IndexPath>(m_selected))
            if (!ip || old != *ip)
                deselectRowAtIndexPath(old, animated);
    }
    if (!ip || !isValid(*ip))
        return;
    m_selected.insert(*ip);
    if (auto it = m_visible.find(*ip); it != m_visible.end())
        it->second->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath ip, bool animated)
{
    m_selected.erase(ip);
    if (auto it = m_visible.find(ip); it != m_visible.end())
        it->second->setSelected(false, animated);
}

void TableView::touchesBegan(const TouchSet& touches, const Event&)
{
    m_touchedRow.reset();
    if (std::any_of(m_visible.begin(), m_visible.end(), [](auto& v) { return v.second->showingDeleteConfirmation(); })) {
        hideDeleteConfirmations(); // a touch elsewhere takes the offer back
        return;
    }
    if (!m_allowsSelection || (m_editing && !m_allowsSelectionDuringEditing))
        return;
    auto ip = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!ip)
        return;
    m_touchedRow = ip;
    if (auto it = m_visible.find(*ip); it != m_visible.end())
        it->second->setHighlighted(true);
}

void TableView::touchesEnded(const TouchSet& touches, const Event&)
{
    auto touched = std::exchange(m_touchedRow, std::nullopt);
    if (!touched)
        return;
    if (auto it = m_visible.find(*touched); it != m_visible.end())
        it->second->setHighlighted(false);
    if (indexPathForRowAtPoint(touches.front()->locationInView(this)) != touched)
        return;
    // The delegate can refuse by giving no path or can name another row, so the path is checked
    // before use.
    auto target = m_delegate ? m_delegate->willSelectRowAtIndexPath(*this, *touched) : touched;
    if (!target || !isValid(*target))
        return;
    if (m_allowsMultipleSelection && m_selected.contains(*target)) {
        deselectRowAtIndexPath(*target, false);
        if (m_delegate)
            m_delegate->didDeselectRowAtIndexPath(*this, *target);
        return;
    }
    if (!m_allowsMultipleSelection) {
        // Walks a copy, since deselecting and the delegate's own calls can change m_selected. The
        // target is skipped, so tapping the selected row again doesn't report it as deselected.
        for (auto old : std::set<IndexPath>(m_selected)) {
            if (old == *target)
                continue;
            deselectRowAtIndexPath(old, false);
            if (m_delegate)
                m_delegate->didDeselectRowAtIndexPath(*this, old);
        }
    }
    m_selected.insert(*target);
    if (auto it = m_visible.find(*target); it != m_visible.end())
        it->second->setSelected(true, false);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(*this, *target);
}

void TableView::touchesCancelled(const TouchSet&, const Event&)
{
    if (auto touched = std::exchange(m_touchedRow, std::nullopt))
        if (auto it = m_visible.find(*touched); it != m_visible.end())
            it->second->setHighlighted(false);
}

// --- Editing ---

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == m_editing)
        return;
    // Set before the loop, because configure() reads m_editing when it sets up each cell.
    m_editing = editing;
    m_touchedRow.reset();
    for (auto& [ip, cell] : m_visible) {
        configure(*cell, ip);
        cell->setEditing(editing, animated);
    }
}

void TableView::hideDeleteConfirmations()
{
    // The delegate hears of it only after the loop: it may reload the table, which would change
    // m_visible while it is being walked.
    std::vector<IndexPath> ended;
    for (auto& [ip, cell] : m_visible) {
        if (cell->showingDeleteConfirmation())
            ended.push_back(ip);
        cell->hideDeleteConfirmation();
    }
    for (const auto& ip : ended)
        endRowEditing(ip);
}

void TableView::endRowEditing(std::optional<IndexPath> indexPath)
{
    if (m_delegate)
        m_delegate->didEndEditingRowAtIndexPath(*this, indexPath);
}

void TableView::editControlTapped(TableViewCell& cell)
{
    auto ip = indexPathForCell(cell);
    if (!ip)
        return;
    if (cell.showingDeleteConfirmation()) {
        cell.hideDeleteConfirmation();
        endRowEditing(ip);
        return;
    }
    hideDeleteConfirmations();
    ip = indexPathForCell(cell); // the delegate may have reloaded the table as another offer ended
    if (!ip)
        return;
    cell.showDeleteConfirmation(m_delegate ? m_delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, *ip)
                                           : "Delete");
}

void TableView::commitDeletion(TableViewCell& cell)
{
    // Looked up before the data source acts, because deleting the row drops the cell from
    // m_visible; the delegate is then told the old path. The row isn't removed here: that follows
    // when the data source reports the change to the table.
    auto ip = indexPathForCell(cell);
    cell.hideDeleteConfirmation();
    if (ip && m_dataSource)
        m_dataSource->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, *ip);
    endRowEditing(ip);
}

} // namespace ui
