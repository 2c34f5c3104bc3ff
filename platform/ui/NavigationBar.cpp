/*
 * Keeps the shown screen's entry views and title label as subviews and works out their frames.
 * setItem swaps the old entry views for the new ones, stores copies of both lists and runs
 * layoutItems, which layoutSubviews runs again on later passes. layoutItems has placeSide walk
 * each list inward from its edge, then fits the title between the two reaches it returns. Widths
 * come from the views' current frames, so an entry view needs its size before it is installed.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace ui {

namespace {

Color barColour(BarStyle style)
{
    return style == BarStyle::Black ? Color::white(0.1, 1) : Color::white(0.97, 1);
}

Color titleColour(BarStyle style)
{
    return style == BarStyle::Black ? Color::whiteColor() : Color::blackColor();
}

// Puts one side's entries in order from its edge: `direction` 1 from the left, -1 from the right.
// Returns how far from the edge the side reaches.
double placeSide(const std::vector<BarButtonItem>& items, double barWidth, double barHeight, int direction)
{
    // On a 320-wide bar, views 40 and 30 wide go to x 16 and 64 from the left, or to 264 and 226
    // from the right; either way the side returns 94.
    double offset = NavigationBar::EdgeMargin;
    bool afterView = false;
    for (const auto& item : items) {
        // A fixed space replaces the usual gap instead of adding to it: two views around a 10-wide
        // space end up 10 apart, not 18.
        if (item.isFixedSpace()) {
            offset += item.width;
            afterView = false;
            continue;
        }
        if (afterView)
            offset += NavigationBar::ItemSpacing;
        View& view = *item.customView;
        Rect frame = view.frame();
        // A view taller than the bar is cut to the bar's height; a shorter one is centred, so 30
        // in a 44-high bar gets y 7.
        double height = std::min(frame.height(), barHeight);
        double x = direction > 0 ? offset : barWidth - offset - frame.width();
        view.setFrame({x, (barHeight - height) / 2, frame.width(), height});
        offset += frame.width();
        afterView = true;
    }
    return offset;
}

} // namespace

NavigationBar::NavigationBar(Rect frame)
    : View(frame)
{
    setBackgroundColor(barColour(m_barStyle));
    m_titleLabel = addSubview(std::make_shared<Label>());
    m_titleLabel->setFont(Font::boldSystemFontOfSize(17));
    m_titleLabel->setTextColor(titleColour(m_barStyle));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setBackgroundColor(Color::clearColor());
    m_titleLabel->setHidden(true);
}

NavigationBar::~NavigationBar() = default;

Size NavigationBar::sizeThatFits(Size size) const
{
    return {size.width, DefaultHeight};
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image)
{
    m_backgroundImage = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setBarStyle(BarStyle style)
{
    m_barStyle = style;
    setBackgroundColor(barColour(style));
    m_titleLabel->setTextColor(titleColour(style));
}

void NavigationBar::setItem(const NavigationItem& item)
{
    auto views = [](const std::vector<BarButtonItem>& items) {
        std::vector<std::shared_ptr<View>> found;
        for (const auto& entry : items)
            if (entry.customView)
                found.push_back(entry.customView);
        return found;
    };
    auto newViews = views(item.leftBarButtonItems);
    auto right = views(item.rightBarButtonItems);
    newViews.insert(newViews.end(), right.begin(), right.end());
    // Runs while m_left and m_right still hold the earlier entries. A view the new item also uses
    // stays in the bar, even if it changes sides, and one that has since moved to another
    // superview is left there.
    for (const auto& old : views(m_left))
        if (old->superview() == this && std::find(newViews.begin(), newViews.end(), old) == newViews.end())
            old->removeFromSuperview();
    for (const auto& old : views(m_right))
        if (old->superview() == this && std::find(newViews.begin(), newViews.end(), old) == newViews.end())
            old->removeFromSuperview();

    m_left = item.leftBarButtonItems;
    m_right = item.rightBarButtonItems;
    for (const auto& entry : m_left)
        if (entry.customView) {
            // The flexible right margin holds the entry at the left edge when the bar's width
            // changes; the right-hand entries below get the mirror image.
            entry.customView->setAutoresizingMask(AutoresizingFlexibleRightMargin | AutoresizingFlexibleTopMargin
                                                  | AutoresizingFlexibleBottomMargin);
            addSubview(entry.customView);
        }
    for (const auto& entry : m_right)
        if (entry.customView) {
            entry.customView->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleTopMargin
                                                  | AutoresizingFlexibleBottomMargin);
            addSubview(entry.customView);
        }
    m_titleLabel->setText(item.title);
    m_titleLabel->setHidden(item.title.empty());
    // Entries are placed as they come in, so a bar that skips its layout passes still shows them.
    layoutItems();
    setNeedsLayout();
}

void NavigationBar::layoutSubviews()
{
    layoutItems();
}

void NavigationBar::layoutItems()
{
    Rect b = bounds();
    double leftEnd = placeSide(m_left, b.width(), b.height(), 1);
    double rightEnd = placeSide(m_right, b.width(), b.height(), -1);
    if (m_titleLabel->isHidden())
        return;
    // Centred on the bar, narrowed to stay clear of the side that reaches further.
    double inset = std::max({leftEnd, rightEnd, EdgeMargin}) + ItemSpacing;
    // The same inset on both sides keeps the title centred: reaches of 94 and 56 on a 320-wide bar
    // give inset 102 and width 116. When the entries leave no room, the width is 0 rather than
    // negative.
    double width = std::max(0.0, b.width() - 2 * inset);
    m_titleLabel->setFrame({inset, 0, width, b.height()});
}

void NavigationBar::draw(GraphicsContext& context)
{
    if (m_backgroundImage)
        context.drawImage(*m_backgroundImage, bounds());
}

} // namespace ui
