#pragma once
// A scrolling list of rows in sections, fed by a data source and steered by a delegate. Only the
// rows in view have cells: they are asked for as they scroll in and go back to a reuse pool (by
// reuse identifier) as they scroll out, so a long table costs the cells of one screen. Row heights
// are asked for every row when the data is (re)loaded. Touching a row highlights it and lifting
// the finger on it selects it; in editing mode rows show their delete control. Main thread only.
//
// Row changes (insert, delete, reload) keep the visible cells that stay and slide them to their
// new places; a deleted row's cell slides out (or fades) before it returns to the pool. A change
// whose row counts do not add up with the data source's is logged and the table reloads.
// Section changes work the same way: a deleted section's cells slide out with it, the sections
// after it move up; an inserted section's rows come in; a reloaded section asks for its rows again.

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TableViewDataSource;
class TableViewDelegate;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewSeparatorStyle { None, SingleLine };

class TableView : public ScrollView {
public:
    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return m_style; }
    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return m_delegate; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return m_rowHeight; }
    // automaticDimension makes rows size themselves (see estimatedRowHeight).
    void setRowHeight(double height);
    // Rows whose height is automaticDimension count this height (44 when 0) until their cell comes
    // into view; then the cell's sizeThatFits at the table's width gives the row's height, kept
    // until the row's data changes (a reload measures the rows again as they show).
    double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height);
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { m_sectionFooterHeight = height; }
    TableViewSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewSeparatorStyle style);
    const Color& separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Color& color);
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(EdgeInsets inset);
    View* tableHeaderView() const { return m_tableHeaderView.get(); }
    void setTableHeaderView(std::shared_ptr<View> view);
    View* tableFooterView() const { return m_tableFooterView.get(); }
    void setTableFooterView(std::shared_ptr<View> view);
    View* backgroundView() const { return m_backgroundView.get(); }
    void setBackgroundView(std::shared_ptr<View> view);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    // --- Data ---
    // Asks the data source again for everything; the selection is cleared.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    // Changes between these two are applied together at the end (deletions and reloads by the old
    // rows, insertions by the new); an empty pair re-reads the heights and moves the rows.
    void beginUpdates();
    void endUpdates();

    int numberOfSections();
    int numberOfRowsInSection(int section);

    // --- Geometry (content coordinates) ---
    Rect rectForSection(int section);
    Rect rectForRowAtIndexPath(IndexPath indexPath);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;

    // --- Visible cells (after laying the table out) ---
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // The row's cell while it is in view, else nullptr.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // --- Selection ---
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    // In code: the delegate hears nothing.
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);

    // --- Editing ---
    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated = false);

    // --- Reuse ---
    // A cell given back under the identifier (prepared for reuse), else nullptr.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(std::string_view identifier);
    template<typename T>
    std::shared_ptr<T> dequeueReusableCell(std::string_view identifier)
    {
        return std::dynamic_pointer_cast<T>(dequeueReusableCellWithIdentifier(identifier));
    }
    // Makes cells for an identifier when the pool has none (dequeueReusableCellWithIdentifier
    // then always gives one).
    void registerCell(std::string identifier, std::function<std::shared_ptr<TableViewCell>()> factory);

    // For the height callbacks: "let the table decide".
    static constexpr double automaticDimension = -1;
    static constexpr double rowAnimationDuration = 0.3;

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    friend class TableViewCell;

    struct Section {
        double top = 0;
        double header = 0;
        std::vector<double> rowTops; // relative to the section's first row
        std::vector<bool> automatic; // the row sizes itself
        double rowsHeight = 0;
        double footer = 0;
        double height() const { return header + rowsHeight + footer; }
    };
    struct Update {
        std::vector<IndexPath> deleted, inserted, reloaded;
        std::vector<int> deletedSections, insertedSections, reloadedSections;
        TableViewRowAnimation deleteAnimation = TableViewRowAnimation::Automatic;
    };

    void ensureGeometry();
    void computeGeometry();
    bool isValid(IndexPath indexPath);
    double headerHeight(int section);
    double footerHeight(int section);
    std::shared_ptr<TableViewCell> makeCell(IndexPath indexPath);
    void configure(TableViewCell& cell, IndexPath indexPath);
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void layoutCells();
    void placeCells();
    // Measures the self-sizing rows in view that are not measured yet; whether any changed.
    bool measureVisibleRows();
    void layoutSectionViews();
    std::shared_ptr<View> sectionView(int section, bool header);
    void apply(Update update);
    void slideOut(const std::shared_ptr<TableViewCell>& cell, TableViewRowAnimation animation);
    void editControlTapped(TableViewCell& cell);
    void commitDeletion(TableViewCell& cell);
    void hideDeleteConfirmations();
    void endRowEditing(std::optional<IndexPath> indexPath);

    TableViewStyle m_style;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    double m_rowHeight = 44;
    double m_estimatedRowHeight = 0;
    std::map<IndexPath, double> m_measured; // heights of self-sizing rows, by row
    std::set<IndexPath> m_measuredFresh;    // measured since the row's data last changed
    double m_sectionHeaderHeight = 22;
    double m_sectionFooterHeight = 22;
    TableViewSeparatorStyle m_separatorStyle = TableViewSeparatorStyle::SingleLine;
    Color m_separatorColor = Color::rgb255(200, 199, 204);
    EdgeInsets m_separatorInset{0, TableViewCell::defaultMargin, 0, 0};
    std::shared_ptr<View> m_tableHeaderView;
    std::shared_ptr<View> m_tableFooterView;
    std::shared_ptr<View> m_backgroundView;
    bool m_allowsSelection = true;
    bool m_allowsSelectionDuringEditing = false;
    bool m_allowsMultipleSelection = false;
    bool m_editing = false;

    bool m_geometryValid = false;
    std::vector<Section> m_sections;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visible;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>, std::less<>> m_pool;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>, std::less<>> m_factories;
    std::map<std::pair<int, bool>, std::shared_ptr<View>> m_sectionViews; // (section, header)
    std::set<IndexPath> m_selected;
    std::optional<IndexPath> m_touchedRow;
    int m_updateDepth = 0;
    Update m_update;
};

} // namespace ui
