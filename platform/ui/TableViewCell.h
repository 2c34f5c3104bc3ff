#pragma once
// One row of a table view: a content view for the row's own subviews, optional standard text
// labels and picture (made on first use, laid out by the cell's style), an accessory at the right,
// background and selected-background views, highlight and selection, and in editing mode the
// delete control with its confirmation button. Main thread only.
//
// Cells are made by the table's data source (usually taken back from the table's reuse pool by
// their reuse identifier) and shown as subviews of the table while their row is visible.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

class Button;
class ImageView;
class Label;
class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    ~TableViewCell() override;

    TableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

    View* contentView() const { return m_contentView.get(); }
    // Made on first use; the detail label is nullptr for the Default style.
    Label* textLabel();
    Label* detailTextLabel();
    ImageView* imageView();

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    View* accessoryView() const { return m_accessoryView.get(); }
    void setAccessoryView(std::shared_ptr<View> view);

    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { m_selectionStyle = style; }
    View* backgroundView() const { return m_backgroundView.get(); }
    void setBackgroundView(std::shared_ptr<View> view);
    // The default is a grey view, made on first use.
    View* selectedBackgroundView();
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated = false);
    TableViewCellEditingStyle editingStyle() const { return m_editingStyle; }
    bool shouldIndentWhileEditing() const { return m_indentWhileEditing; }
    void setShouldIndentWhileEditing(bool indent);
    bool showingDeleteConfirmation() const { return m_deleteButton != nullptr; }
    // The confirmation button while it shows (screens may restyle it), else nullptr.
    Button* deleteConfirmationButton() const { return m_deleteButton.get(); }

    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(EdgeInsets inset);

    // Called when the table hands the cell out again; the default clears selection, highlight
    // and the delete confirmation.
    virtual void prepareForReuse();

    void layoutSubviews() override;

    static constexpr double editControlWidth = 38;
    static constexpr double defaultMargin = 15;

private:
    friend class TableView;

    TableView* tableView() const;
    void applyHighlight();
    void setEditingStyle(TableViewCellEditingStyle style, bool indent);
    void showDeleteConfirmation(const std::string& title);
    void hideDeleteConfirmation();
    void setSeparator(bool visible, const Color& color);
    void layoutLabels();

    TableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<View> m_accessoryView;
    std::shared_ptr<View> m_accessoryIndicator;
    std::shared_ptr<View> m_backgroundView;
    std::shared_ptr<View> m_selectedBackgroundView;
    std::shared_ptr<View> m_separator;
    std::shared_ptr<Button> m_editControl;
    std::shared_ptr<Button> m_deleteButton;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    TableViewCellEditingStyle m_editingStyle = TableViewCellEditingStyle::None;
    EdgeInsets m_separatorInset{0, defaultMargin, 0, 0};
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_editing = false;
    bool m_indentWhileEditing = true;
};

} // namespace ui
