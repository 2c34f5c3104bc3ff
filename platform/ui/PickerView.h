#pragma once
// A picker wheel: one column of rows per component, the selected row of each in the middle band.
// Dragging a column turns it by whole rows; a tap on a row above or below the band selects it.
// The user's choices reach the delegate's didSelectRow. Main thread only. Neither the data source
// nor the delegate is owned: whoever sets them clears them before going away.

#include "platform/ui/Font.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class PickerView : public View {
public:
    explicit PickerView(Rect frame = {0, 0, 320, 216});

    PickerViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(PickerViewDelegate* delegate);

    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool shows);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);

    int numberOfComponents() const { return int(m_rows.size()); }
    int numberOfRowsInComponent(int component) const;
    // Asks the data source again; selections are kept within the new row counts.
    void reloadAllComponents();
    void reloadComponent(int component);

    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);

    Rect rectForComponent(int component) const;
    double rowHeightForComponent(int component) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    void draw(GraphicsContext& context) override;
    // The title of each component's selected row, separated by blanks.
    std::string textContent() const override;

private:
    void ensureLoaded() const;
    std::string titleFor(int row, int component) const;
    int componentAt(Point p) const;
    void choose(int row, int component);

    PickerViewDataSource* m_dataSource = nullptr;
    PickerViewDelegate* m_delegate = nullptr;
    bool m_showsSelectionIndicator = true;
    Color m_textColor = Color::blackColor();
    Font m_font = Font::systemFontOfSize(21);
    mutable bool m_loaded = false;
    mutable std::vector<int> m_rows;     // row count per component
    mutable std::vector<int> m_selected; // selected row per component
    // A drag in progress: its component, the selected row when it began, and its offset in rows.
    int m_dragComponent = -1;
    int m_dragStartRow = 0;
    Point m_dragStart;
    bool m_dragMoved = false;
};

} // namespace ui
