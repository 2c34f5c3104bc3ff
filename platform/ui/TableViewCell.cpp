/*
 * Builds a table row from subviews, several of them made on first need, and places them by hand.
 * Setters that affect geometry store their value and ask for layout; layoutSubviews then takes
 * room at the left for the edit control and at the right for the delete button or accessory, gives
 * the rest to the content view and ends in layoutLabels, which divides it by style. Selection and
 * highlight take another path: both flags meet in applyHighlight, which changes the look at once.
 * Taps on the edit control and the delete button go to the enclosing table, found by walking up
 * the superviews.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace ui {

namespace {

const Color deleteRed = Color::rgb255(255, 59, 48);
const Color separatorGrey = Color::rgb255(200, 199, 204);

// The chevron or check mark of a standard accessory.
class AccessoryIndicator : public View {
public:
    // The 10 by 14 frame matters beyond this class: layoutSubviews keeps the size and changes the
    // origin alone, and draw uses fixed coordinates inside it.
    explicit AccessoryIndicator(TableViewCellAccessoryType type) : View({0, 0, 10, 14}), m_type(type)
    {
        setOpaque(false);
        setUserInteractionEnabled(false);
    }

    void draw(GraphicsContext& context) override
    {
        context.setLineWidth(2);
        if (m_type == TableViewCellAccessoryType::Checkmark) {
            context.setStrokeColor(Color::rgb255(0, 122, 255));
            context.strokeLine({0, 7}, {4, 12});
            context.strokeLine({4, 12}, {10, 2});
        } else {
            context.setStrokeColor(Color::rgb255(199, 199, 204));
            context.strokeLine({2, 1}, {8, 7});
            context.strokeLine({8, 7}, {2, 13});
        }
    }

private:
    TableViewCellAccessoryType m_type;
};

// The round red control in front of a row that may be deleted.
class DeleteControl : public Button {
public:
    DeleteControl() { setOpaque(false); }

    void draw(GraphicsContext& context) override
    {
        Rect b = bounds();
        // Half of 22 is 11, so in a control 38 wide (centre 19) the circle runs from 8 to 30 and
        // the white bar from 14 to 24.
        Rect circle{b.midX() - 11, b.midY() - 11, 22, 22};
        context.setFillColor(deleteRed);
        context.fillEllipse(circle);
        context.setStrokeColor(Color::whiteColor());
        context.setLineWidth(2);
        context.strokeLine({circle.minX() + 6, circle.midY()}, {circle.maxX() - 6, circle.midY()});
    }
};

// Labels and pictures in the content show their highlighted look while the row is highlighted.
void highlightTree(View& view, bool highlighted)
{
    for (auto& child : view.subviews()) {
        if (auto* label = dynamic_cast<Label*>(child.get()))
            label->setHighlighted(highlighted);
        else if (auto* image = dynamic_cast<ImageView*>(child.get()))
            image->setHighlighted(highlighted);
        // Recurses into labels and image views too, so one nested at any depth is reached. The
        // view first passed in is not changed itself.
        highlightTree(*child, highlighted);
    }
}

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({0, 0, 320, 44})
    , m_style(style)
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(std::make_shared<View>(Rect{0, 0, 320, 44}))
    , m_separator(std::make_shared<View>())
{
    setBackgroundColor(Color::whiteColor());
    // The content view lies over both background views, so it must be see-through for them to
    // show.
    m_contentView->setBackgroundColor(Color::clearColor());
    m_contentView->setOpaque(false);
    addSubview(m_contentView);
    m_separator->setBackgroundColor(separatorGrey);
    m_separator->setUserInteractionEnabled(false);
    addSubview(m_separator);
}

TableViewCell::~TableViewCell() = default;

// Finds the nearest table above the cell, or nullptr while the cell is in none, which callers must
// check.
TableView* TableViewCell::tableView() const
{
    for (View* v = superview(); v; v = v->superview())
        if (auto* table = dynamic_cast<TableView*>(v))
            return table;
    return nullptr;
}

// --- Standard content ---

Label* TableViewCell::textLabel()
{
    // Asking for the label creates it, so layoutLabels reads the members instead of calling these
    // getters; otherwise each layout would make labels that nobody wanted.
    if (!m_textLabel) {
        m_textLabel = m_contentView->addSubview(std::make_shared<Label>());
        m_textLabel->setBackgroundColor(Color::clearColor());
        if (m_style == TableViewCellStyle::Value2) {
            m_textLabel->setFont(Font::boldSystemFontOfSize(12));
            m_textLabel->setTextAlignment(TextAlignment::Right);
            m_textLabel->setTextColor(Color::rgb255(0, 122, 255));
        }
        setNeedsLayout();
    }
    return m_textLabel.get();
}

Label* TableViewCell::detailTextLabel()
{
    if (m_style == TableViewCellStyle::Default)
        return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = m_contentView->addSubview(std::make_shared<Label>());
        m_detailTextLabel->setBackgroundColor(Color::clearColor());
        // Default has returned above, so the last branch serves Value2. Value1 keeps the label's
        // own font and differs in colour and alignment.
        switch (m_style) {
        case TableViewCellStyle::Subtitle: m_detailTextLabel->setFont(Font::systemFontOfSize(12)); break;
        case TableViewCellStyle::Value1:
            m_detailTextLabel->setTextColor(Color::rgb255(142, 142, 147));
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
            break;
        default: m_detailTextLabel->setFont(Font::systemFontOfSize(15)); break;
        }
        setNeedsLayout();
    }
    return m_detailTextLabel.get();
}

ImageView* TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = std::make_shared<ImageView>();
        // Index 0 puts the picture behind the labels and whatever else is already in the content
        // view.
        m_contentView->insertSubview(m_imageView, 0);
        setNeedsLayout();
    }
    return m_imageView.get();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    m_accessoryType = type;
    // An indicator's type is fixed when it is built, so a change of type means a new view, even if
    // the same type is set again.
    if (m_accessoryIndicator)
        m_accessoryIndicator->removeFromSuperview();
    m_accessoryIndicator = nullptr;
    if (type != TableViewCellAccessoryType::None)
        m_accessoryIndicator = addSubview(std::make_shared<AccessoryIndicator>(type));
    setNeedsLayout();
}

// A custom view takes precedence over the standard indicator, which stays in the cell but is
// hidden by layout. After passing nullptr, the next layout falls back to the indicator if there is
// one.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

View* TableViewCell::selectedBackgroundView()
{
    // This and setSelectedBackgroundView call each other through applyHighlight. The recursion
    // ends because the setter stores the view before applying the highlight.
    if (!m_selectedBackgroundView) {
        auto view = std::make_shared<View>();
        view->setBackgroundColor(Color::rgb255(217, 217, 217));
        setSelectedBackgroundView(std::move(view));
    }
    return m_selectedBackgroundView.get();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = std::move(view);
    if (m_selectedBackgroundView) {
        // Starts hidden; applyHighlight below reveals it if the cell is lit at this moment. If
        // nullptr is set on a lit cell, that same call makes the default grey view at once.
        m_selectedBackgroundView->setHidden(true);
        insertSubviewBelow(m_selectedBackgroundView, m_contentView.get());
    }
    applyHighlight();
    setNeedsLayout();
}

// --- State ---

void TableViewCell::setSelected(bool selected, bool)
{
    // The animated flag is ignored here, as in setHighlighted and setEditing: the change takes
    // effect without a transition.
    m_selected = selected;
    applyHighlight();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    applyHighlight();
}

void TableViewCell::applyHighlight()
{
    // Either flag is enough, so ending a touch highlight on a selected cell leaves it lit. Style
    // None suppresses the look while the flags are still stored, and the style is read on each
    // call here.
    bool shown = (m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None;
    // The getter, which may create the view, is used just for showing; hiding goes through the
    // member so that no view is made merely to be hidden.
    if (shown)
        selectedBackgroundView()->setHidden(false);
    else if (m_selectedBackgroundView)
        m_selectedBackgroundView->setHidden(true);
    highlightTree(*m_contentView, shown);
}

void TableViewCell::setEditing(bool editing, bool)
{
    m_editing = editing;
    // Leaving editing also withdraws an open delete confirmation. The edit control itself is shown
    // or hidden in layoutSubviews.
    if (!editing)
        hideDeleteConfirmation();
    setNeedsLayout();
}

void TableViewCell::setEditingStyle(TableViewCellEditingStyle style, bool indent)
{
    m_editingStyle = style;
    // setShouldIndentWhileEditing writes the same field, so the later of the two calls wins.
    m_indentWhileEditing = indent;
    setNeedsLayout();
}

void TableViewCell::setShouldIndentWhileEditing(bool indent)
{
    m_indentWhileEditing = indent;
    setNeedsLayout();
}

void TableViewCell::showDeleteConfirmation(const std::string& title)
{
    // The button's existence is the state that showingDeleteConfirmation reports. A second call
    // while it shows changes the title and keeps the button.
    if (!m_deleteButton) {
        m_deleteButton = addSubview(std::make_shared<Button>());
        m_deleteButton->setBackgroundColor(deleteRed);
        m_deleteButton->setTitleColor(Color::whiteColor());
        m_deleteButton->addTarget(this, [this](Control&) {
            // The table is looked up at the time of the tap, and nothing happens if the cell has
            // left it by then.
            if (TableView* table = tableView())
                table->commitDeletion(*this);
        }, ControlEventTouchUpInside);
    }
    m_deleteButton->setTitle(title);
    setNeedsLayout();
}

void TableViewCell::hideDeleteConfirmation()
{
    // Moving the pointer out clears the member first, so showingDeleteConfirmation is already
    // false while the button is removed, and the local keeps the button alive meanwhile.
    if (auto button = std::move(m_deleteButton))
        button->removeFromSuperview();
    setNeedsLayout();
}

void TableViewCell::setSeparatorInset(EdgeInsets inset)
{
    m_separatorInset = inset;
    setNeedsLayout();
}

void TableViewCell::setSeparator(bool visible, const Color& color)
{
    m_separator->setHidden(!visible);
    m_separator->setBackgroundColor(color);
}

void TableViewCell::prepareForReuse()
{
    // Labels, picture, accessory and editing state are not reset, so whoever takes the cell again
    // must set them. The flags are written directly, without going through the virtual setters.
    m_selected = m_highlighted = false;
    applyHighlight();
    hideDeleteConfirmation();
}

// --- Layout ---

void TableViewCell::layoutSubviews()
{
    Rect b = bounds();
    double h = b.height();
    // The edges of the strip still free for content. Each step below narrows it: with an indented
    // edit control and an 82 wide delete button, a 320 wide row leaves 38 to 238.
    double left = 0, right = b.width();

    bool control = m_editing && m_editingStyle == TableViewCellEditingStyle::Delete;
    // Made at the first layout that needs it and afterwards merely hidden, so its target is added
    // once.
    if (control && !m_editControl) {
        m_editControl = addSubview(std::make_shared<DeleteControl>());
        m_editControl->addTarget(this, [this](Control&) {
            if (TableView* table = tableView())
                table->editControlTapped(*this);
        }, ControlEventTouchUpInside);
    }
    if (m_editControl) {
        m_editControl->setHidden(!control);
        m_editControl->setFrame({0, 0, editControlWidth, h});
    }
    // Without the indent the content still starts at 0 and shares that space with the control.
    if (control && m_indentWhileEditing)
        left = editControlWidth;

    if (m_deleteButton) {
        // At least 82 wide: a button that asks for 40 gets 82, one that asks for 60 gets 90.
        double w = std::max(82.0, m_deleteButton->sizeThatFits({b.width(), h}).width + 30);
        m_deleteButton->setFrame({b.width() - w, 0, w, h});
        bringSubviewToFront(m_deleteButton.get());
        right = b.width() - w;
    }

    View* accessory = m_accessoryView ? m_accessoryView.get() : m_accessoryIndicator.get();
    if (m_accessoryView && m_accessoryIndicator)
        m_accessoryIndicator->setHidden(true);
    if (accessory) {
        // While editing or confirming a deletion the accessory is hidden and its room goes to the
        // content.
        bool shown = !m_editing && !m_deleteButton;
        accessory->setHidden(!shown);
        if (shown) {
            Size s = accessory->frame().size;
            // For a 10 by 14 mark in a 320 by 44 row this gives x = 320 - 15 - 10 = 295 and y =
            // 15; the content then ends at 287.
            accessory->setFrame({right - defaultMargin - s.width, (h - s.height) / 2, s.width, s.height});
            right = accessory->frame().minX() - 8;
        }
    }

    // The edges can cross in a very narrow row, so the width is held at 0 or more.
    m_contentView->setFrame({left, 0, std::max(0.0, right - left), h});
    if (m_backgroundView)
        m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(b);
    // Measured from the cell and not the content view, so the line stays put when editing indents
    // the row. The default inset gives x = 15 and width 305 in a 320 wide row.
    m_separator->setFrame({m_separatorInset.left, h - 0.5, b.width() - m_separatorInset.left - m_separatorInset.right, 0.5});
    bringSubviewToFront(m_separator.get());
    // Must follow the content view's new frame, whose bounds layoutLabels reads.
    layoutLabels();
}

void TableViewCell::layoutLabels()
{
    Rect content = m_contentView->bounds();
    double w = content.width(), h = content.height();
    double x = defaultMargin;
    // An image view without a picture takes no room, and the text then starts at the margin.
    if (m_imageView && m_imageView->image()) {
        Size s = m_imageView->image()->size();
        // Each side is capped at the row height by itself: a 60 by 40 picture in a 44 high row
        // gets a 44 by 40 frame, and the text starts at 15 + 44 + 15 = 74.
        s = {std::min(s.width, h), std::min(s.height, h)};
        m_imageView->setFrame({defaultMargin, (h - s.height) / 2, s.width, s.height});
        x = m_imageView->frame().maxX() + defaultMargin;
    }
    double available = std::max(0.0, w - x - defaultMargin);
    Label* text = m_textLabel.get();
    Label* detail = m_detailTextLabel.get();
    switch (m_style) {
    case TableViewCellStyle::Default:
        if (text)
            text->setFrame({x, 0, available, h});
        break;
    case TableViewCellStyle::Subtitle: {
        double th = text ? text->font().lineHeight() : 0;
        double dh = detail ? detail->font().lineHeight() : 0;
        // Centres the two lines as one block: heights 20 and 15 in a 44 high row start at 4.5. A
        // missing label counts as 0, which centres the other.
        double top = (h - th - dh) / 2;
        if (text)
            text->setFrame({x, top, available, th});
        if (detail)
            detail->setFrame({x, top + th, available, dh});
        break;
    }
    case TableViewCellStyle::Value1: {
        // The detail takes its width first and the text gets what is left less a gap of 8. With
        // 290 available and a detail of 60, the text is 222 wide.
        double dw = detail ? std::min(available, detail->sizeThatFits({available, h}).width) : 0;
        if (detail)
            detail->setFrame({w - defaultMargin - dw, 0, dw, h});
        if (text)
            text->setFrame({x, 0, std::max(0.0, available - dw - (dw > 0 ? 8 : 0)), h});
        break;
    }
    case TableViewCellStyle::Value2: {
        // The text column is 67 wide and the detail starts 6 after it, so details line up from row
        // to row. With 290 available the detail gets 217.
        double tw = std::min(67.0, available);
        if (text)
            text->setFrame({x, 0, tw, h});
        if (detail)
            detail->setFrame({x + tw + 6, 0, std::max(0.0, available - tw - 6), h});
        break;
    }
    }
}

} // namespace ui
