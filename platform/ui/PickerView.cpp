/*
 * Keeps a row count and a selected row for each component, read from the data source on first need
 * and again after a reload. The delegate supplies titles and sizes, which are asked for whenever
 * they are needed and not stored. A drag changes the selected row directly as a preview, and
 * touchesEnded then hands the result to choose, the one place that calls didSelectRow. Drawing
 * puts the selected row at the middle of the bounds and the others around it.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double StandardRowHeight = 32;
constexpr double DragThreshold = 4;
} // namespace

PickerView::PickerView(Rect frame)
    : View(frame)
{
    // draw paints no background, so what lies behind the picker shows through.
    setOpaque(false);
}

void PickerView::setDataSource(PickerViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    m_loaded = false;
    setNeedsDisplay();
}

void PickerView::setDelegate(PickerViewDelegate* delegate)
{
    m_delegate = delegate;
    setNeedsDisplay();
}

void PickerView::setShowsSelectionIndicator(bool shows)
{
    m_showsSelectionIndicator = shows;
    setNeedsDisplay();
}

void PickerView::setTextColor(const Color& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void PickerView::ensureLoaded() const
{
    if (m_loaded)
        return;
    // Set before the data source is called, so that a call from there back into the picker does
    // not start loading again.
    m_loaded = true;
    auto* self = const_cast<PickerView*>(this);
    int components = m_dataSource ? std::max(0, m_dataSource->numberOfComponentsInPickerView(self)) : 0;
    m_rows.assign(std::size_t(components), 0);
    // Resizing keeps the selections of components that remain, and new ones start at row 0. The
    // loop then fits each to its count: row 7 becomes 4 when five rows are left, and a component
    // without rows gets 0.
    m_selected.resize(std::size_t(components), 0);
    for (int c = 0; c < components; ++c) {
        m_rows[c] = std::max(0, m_dataSource->numberOfRowsInComponent(self, c));
        m_selected[c] = m_rows[c] > 0 ? std::clamp(m_selected[c], 0, m_rows[c] - 1) : 0;
    }
}

int PickerView::numberOfRowsInComponent(int component) const
{
    ensureLoaded();
    return component >= 0 && component < int(m_rows.size()) ? m_rows[component] : 0;
}

void PickerView::reloadAllComponents()
{
    m_loaded = false;
    ensureLoaded();
    setNeedsDisplay();
}

void PickerView::reloadComponent(int component)
{
    ensureLoaded();
    if (component < 0 || component >= int(m_rows.size()) || !m_dataSource)
        return;
    // Only this component's rows are counted again; a change in the number of components needs
    // reloadAllComponents.
    m_rows[component] = std::max(0, m_dataSource->numberOfRowsInComponent(this, component));
    m_selected[component] = m_rows[component] > 0 ? std::clamp(m_selected[component], 0, m_rows[component] - 1) : 0;
    setNeedsDisplay();
}

int PickerView::selectedRowInComponent(int component) const
{
    ensureLoaded();
    if (component < 0 || component >= int(m_rows.size()) || m_rows[component] == 0)
        return -1;
    return m_selected[component];
}

void PickerView::selectRow(int row, int component, bool)
{
    ensureLoaded();
    if (component < 0 || component >= int(m_rows.size()) || m_rows[component] == 0)
        return;
    // Selecting in code does not call the delegate, and a row out of range goes to the nearest
    // end.
    m_selected[component] = std::clamp(row, 0, m_rows[component] - 1);
    setNeedsDisplay();
}

double PickerView::rowHeightForComponent(int component) const
{
    double h = m_delegate ? m_delegate->rowHeightForComponent(const_cast<PickerView*>(this), component) : -1;
    // A delegate can return zero or a negative height to ask for the standard one.
    return h > 0 ? h : StandardRowHeight;
}

Rect PickerView::rectForComponent(int component) const
{
    ensureLoaded();
    Rect b = bounds();
    int count = int(m_rows.size());
    if (component < 0 || component >= count)
        return {};
    // Components the delegate sizes keep their width; the rest share what is left.
    std::vector<double> widths(std::size_t(count), -1);
    // In a width of 320 with one component fixed at 120 and two flexible, each flexible one gets
    // (320 - 120) / 2 = 100. When the fixed widths exceed the bounds, the share is 0.
    double fixed = 0;
    int flexible = 0;
    for (int c = 0; c < count; ++c) {
        widths[c] = m_delegate ? m_delegate->widthForComponent(const_cast<PickerView*>(this), c) : -1;
        if (widths[c] > 0)
            fixed += widths[c];
        else
            ++flexible;
    }
    double share = flexible ? std::max(0.0, b.width() - fixed) / flexible : 0;
    double total = fixed + share * flexible;
    // The columns are centred as a group: two fixed at 100 in a width of 320 start at 60.
    double x = b.midX() - total / 2;
    for (int c = 0; c < component; ++c)
        x += widths[c] > 0 ? widths[c] : share;
    return {x, b.minY(), widths[component] > 0 ? widths[component] : share, b.height()};
}

std::string PickerView::titleFor(int row, int component) const
{
    return m_delegate ? m_delegate->titleForRow(const_cast<PickerView*>(this), row, component) : std::string();
}

int PickerView::componentAt(Point p) const
{
    for (int c = 0; c < numberOfComponents(); ++c) {
        Rect r = rectForComponent(c);
        // The right edge is excluded, so a point on the border of two columns belongs to the right
        // one.
        if (p.x >= r.minX() && p.x < r.maxX())
            return c;
    }
    return -1;
}

void PickerView::choose(int row, int component)
{
    int rows = numberOfRowsInComponent(component);
    if (rows == 0)
        return;
    row = std::clamp(row, 0, rows - 1);
    // Compared after clamping, so a tap beyond the last row while that row is selected tells the
    // delegate nothing.
    bool changed = row != m_selected[component];
    m_selected[component] = row;
    setNeedsDisplay();
    // The delegate is called last, when selectedRowInComponent already gives the new row.
    if (changed && m_delegate)
        m_delegate->didSelectRow(this, row, component);
}

void PickerView::touchesBegan(const TouchSet& touches, const Event&)
{
    m_dragStart = touches.front()->locationInView(this);
    m_dragComponent = componentAt(m_dragStart);
    m_dragStartRow = m_dragComponent >= 0 ? m_selected[m_dragComponent] : 0;
    m_dragMoved = false;
}

void PickerView::touchesMoved(const TouchSet& touches, const Event&)
{
    // A reload during the drag may have emptied or removed the component; its count is then 0 and
    // the move is ignored.
    if (m_dragComponent < 0 || numberOfRowsInComponent(m_dragComponent) == 0)
        return;
    double dy = touches.front()->locationInView(this).y - m_dragStart.y;
    // Small movements still count as a tap. Once the threshold is passed, the touch stays a drag
    // even if the finger comes back.
    if (std::abs(dy) < DragThreshold && !m_dragMoved)
        return;
    m_dragMoved = true;
    // Dragging up brings later rows into the band.
    int row = m_dragStartRow - int(std::lround(dy / rowHeightForComponent(m_dragComponent)));
    // The row is worked out from the start of the drag each time, so rounding errors do not add
    // up. With rows 32 high, a start at row 5 and dy = -70, the quotient rounds to -2 and row 7 is
    // selected.
    m_selected[m_dragComponent] = std::clamp(row, 0, m_rows[m_dragComponent] - 1);
    setNeedsDisplay();
}

void PickerView::touchesEnded(const TouchSet& touches, const Event& event)
{
    int component = m_dragComponent;
    m_dragComponent = -1;
    if (component < 0 || numberOfRowsInComponent(component) == 0)
        return;
    if (m_dragMoved) {
        int row = m_selected[component];
        // The starting row is put back so that choose compares against it. The delegate hears of a
        // drag once, at its end, and not at all if it ended where it began.
        m_selected[component] = m_dragStartRow;
        choose(row, component);
        return;
    }
    // A tap is measured from the middle: 50 points below it, with rows 32 high, gives 1.56 and so
    // selects the second row down. Less than half a row away changes nothing.
    double dy = touches.front()->locationInView(this).y - bounds().midY();
    int offset = int(std::lround(dy / rowHeightForComponent(component)));
    if (offset != 0)
        choose(m_selected[component] + offset, component);
}

void PickerView::touchesCancelled(const TouchSet&, const Event&)
{
    // A cancelled drag goes back to the row it started from, and the delegate is not told.
    if (m_dragComponent >= 0 && m_dragMoved)
        m_selected[m_dragComponent] = m_dragStartRow;
    m_dragComponent = -1;
    setNeedsDisplay();
}

void PickerView::draw(GraphicsContext& context)
{
    ensureLoaded();
    Rect b = bounds();
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    context.clipToRect(b);
    TextLayout layout;
    layout.setFont(m_font);
    layout.setMaxLines(1);
    layout.setLineBreakMode(LineBreakMode::TruncateTail);
    layout.setAlignment(TextAlignment::Center);
    for (int c = 0; c < numberOfComponents(); ++c) {
        Rect column = rectForComponent(c);
        double rowHeight = rowHeightForComponent(c);
        // Half the height in rows, rounded up, and one more so that rows cut by the edge are
        // drawn: 216 / 32 / 2 = 3.375 gives 4 + 1 = 5 on each side.
        int visible = int(std::ceil(b.height() / rowHeight / 2)) + 1;
        // Leaves 4 points free on each side, matching the shift to the right when the text is
        // drawn.
        layout.setWidth(std::max(0.0, column.width() - 8));
        for (int offset = -visible; offset <= visible; ++offset) {
            int row = m_selected[c] + offset;
            if (row < 0 || row >= m_rows[c])
                continue;
            layout.setText(titleFor(row, c));
            double y = b.midY() + offset * rowHeight;
            // Rows fade with distance: 0.72 for the first, 0.44 for the second, 0.16 for the third
            // and 0.15 from there on.
            double fade = std::max(0.15, 1 - std::abs(offset) * 0.28);
            layout.draw(cr, {column.minX() + 4, y - layout.size().height / 2}, m_textColor.withAlpha(fade));
        }
    }
    if (m_showsSelectionIndicator && numberOfComponents() > 0) {
        // The two lines cross all columns, so the first component's row height sets the band for
        // all of them.
        double h = rowHeightForComponent(0);
        context.setStrokeColor(Color::white(0.5, 0.5));
        context.setLineWidth(0.5);
        context.strokeLine({b.minX(), b.midY() - h / 2}, {b.maxX(), b.midY() - h / 2});
        context.strokeLine({b.minX(), b.midY() + h / 2}, {b.maxX(), b.midY() + h / 2});
    }
    cairo_restore(cr);
}

std::string PickerView::textContent() const
{
    ensureLoaded();
    std::string text;
    for (int c = 0; c < numberOfComponents(); ++c) {
        // A component without rows has no title to ask for and adds no blank.
        if (m_rows[c] == 0)
            continue;
        if (!text.empty())
            text += ' ';
        text += titleFor(m_selected[c], c);
    }
    return text;
}

} // namespace ui
