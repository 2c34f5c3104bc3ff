/*
 * Shows tab items as equal cells and keeps the one selection among them. setItems() claims the
 * items through their m_bar pointer and builds a cell for each; later changes to an item, the
 * selection or a tint go through itemChanged(), which refreshes the cells in place. A tap reaches
 * userSelected() by the cell's index, so m_items and m_itemViews must stay parallel. The selection
 * is a raw pointer, good only while m_items holds the item.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Control.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarDelegate.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double TopInset = 4;
constexpr double TitleHeight = 13;

// One item's cell: its picture drawn (tinted or not) above its title label.
class TabBarItemView : public Control {
public:
    TabBarItemView(const TabBar& bar, std::shared_ptr<TabBarItem> item)
        : m_bar(bar)
        , m_item(std::move(item))
        , m_title(std::make_shared<Label>())
    {
        m_title->setTextAlignment(TextAlignment::Center);
        addSubview(m_title);
        refresh();
    }

    const TabBarItem& item() const { return *m_item; }

    // Copies the current state of the item and the bar into the cell. A colour in the item's title
    // attributes wins over the bar's tint for the title; the picture gets its tint in draw().
    void refresh()
    {
        bool selected = m_bar.selectedItem() == m_item.get();
        setSelected(selected);
        setEnabled(m_item->isEnabled());
        TitleTextAttributes attributes = m_item->titleTextAttributes(selected ? ControlStateSelected : ControlStateNormal);
        m_title->setText(m_item->title());
        m_title->setFont(attributes.font.value_or(Font::systemFontOfSize(TabBar::DefaultTitleFontSize)));
        m_title->setTextColor(attributes.color.value_or(selected ? m_bar.tintColor() : m_bar.unselectedItemTintColor()));
        setNeedsLayout();
        setNeedsDisplay();
    }

    void layoutSubviews() override
    {
        Rect b = bounds();
        m_title->setFrame({{0, b.size.height - TitleHeight - 2}, {b.size.width, TitleHeight}});
    }

    std::shared_ptr<Image> shownImage() const
    {
        if (isSelected() && m_item->selectedImage())
            return m_item->selectedImage();
        return m_item->image();
    }

    void draw(GraphicsContext& context) override
    {
        std::shared_ptr<Image> image = shownImage();
        if (!image)
            return;
        Size size = image->size();
        // Shrinks to fit 30 by 30 but doesn't enlarge: a 60 by 40 picture gives min(1, 0.5, 0.75)
        // = 0.5 and is drawn 30 by 20. The max() keeps an empty size from dividing by zero.
        double fit = std::min({1.0, TabBar::ImageSize / std::max(size.width, 1.0), TabBar::ImageSize / std::max(size.height, 1.0)});
        Rect rect{{std::round((bounds().size.width - size.width * fit) / 2), TopInset}, {size.width * fit, size.height * fit}};
        if (m_item->drawsImageUntinted()) {
            context.drawImage(*image, rect);
            return;
        }
        // A template: only the picture's shape counts, filled with the state's tint.
        Color tint = isSelected() ? m_bar.tintColor() : m_bar.unselectedItemTintColor();
        cairo_t* cr = context.cairo();
        cairo_save(cr);
        cairo_translate(cr, rect.origin.x, rect.origin.y);
        // The mask surface is measured in pixels and rect in points: 60 pixels across 30 points
        // gives a scale of 0.5.
        cairo_scale(cr, rect.size.width / image->pixelWidth(), rect.size.height / image->pixelHeight());
        cairo_set_source_rgba(cr, tint.red(), tint.green(), tint.blue(), tint.alpha());
        cairo_mask_surface(cr, image->surface(), 0, 0);
        cairo_restore(cr);
    }

private:
    const TabBar& m_bar;
    std::shared_ptr<TabBarItem> m_item;
    std::shared_ptr<Label> m_title;
};

} // namespace

TabBar::TabBar(Rect frame)
    : View(frame)
    , m_tintColor(Color::rgb255(0, 122, 255))
    , m_unselectedTintColor(Color::rgb255(146, 146, 146))
{
    setBackgroundColor(Color::rgb255(247, 247, 247));
}

TabBar::~TabBar()
{
    // Items are shared and can outlive the bar; a leftover m_bar would make their next change call
    // a dead object. An item since claimed by another bar is left alone.
    for (auto& item : m_items)
        if (item->m_bar == this)
            item->m_bar = nullptr;
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool)
{
    // Old items are released before the new ones are claimed, so an item in both lists ends up
    // pointing at this bar.
    for (auto& item : m_items)
        if (item->m_bar == this)
            item->m_bar = nullptr;
    m_items = std::move(items);
    std::erase(m_items, nullptr);
    for (auto& item : m_items)
        item->m_bar = this;
    if (std::ranges::none_of(m_items, [this](auto& item) { return item.get() == m_selectedItem; }))
        m_selectedItem = nullptr;
    rebuildItemViews();
}

void TabBar::setSelectedItem(TabBarItem* item)
{
    if (std::ranges::none_of(m_items, [item](auto& candidate) { return candidate.get() == item; }))
        item = nullptr;
    m_selectedItem = item;
    itemChanged();
}

void TabBar::setTintColor(Color color)
{
    m_tintColor = color;
    itemChanged();
}

void TabBar::setUnselectedItemTintColor(Color color)
{
    m_unselectedTintColor = color;
    itemChanged();
}

View* TabBar::viewForItem(const TabBarItem& item) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == &item)
            return m_itemViews[i].get();
    return nullptr;
}

Rect TabBar::frameForItemAt(std::size_t index) const
{
    if (m_items.empty())
        return {};
    double width = bounds().size.width / double(m_items.size());
    // Both edges are rounded, not the width, so cells meet without gaps: three items in 320 points
    // start at 0, 107 and 213 and are 107, 106 and 107 wide.
    double x = std::round(width * double(index));
    return {{x, 0}, {std::round(width * double(index + 1)) - x, bounds().size.height}};
}

void TabBar::layoutSubviews()
{
    for (std::size_t i = 0; i < m_itemViews.size(); ++i)
        m_itemViews[i]->setFrame(frameForItemAt(i));
}

void TabBar::itemChanged()
{
    for (auto& view : m_itemViews)
        static_cast<TabBarItemView&>(*view).refresh();
    setNeedsDisplay();
}

void TabBar::rebuildItemViews()
{
    for (auto& view : m_itemViews)
        view->removeFromSuperview();
    m_itemViews.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto view = std::make_shared<TabBarItemView>(*this, m_items[i]);
        // The captured index stays right because setItems() rebuilds the cells whenever the list
        // changes.
        view->addTarget(this, [this, i](Control&) { userSelected(i); }, ControlEventTouchUpInside);
        m_itemViews.push_back(view);
        addSubview(view);
    }
    setNeedsLayout();
    layoutSubviews();
}

void TabBar::userSelected(std::size_t index)
{
    if (index >= m_items.size() || !m_items[index]->isEnabled())
        return;
    // This shared pointer keeps the item alive through the call even if the delegate replaces the
    // bar's items.
    std::shared_ptr<TabBarItem> item = m_items[index];
    setSelectedItem(item.get());
    if (m_delegate)
        m_delegate->didSelectItem(*this, *item);
}

} // namespace ui
