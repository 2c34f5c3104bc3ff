#pragma once
// The bar across the top of a navigation controller: a background colour or picture, the top
// screen's title in the middle and its entries at the left and right (custom views and fixed
// spaces). The controller chooses the bar's class (a factory) and asks its sizeThatFits for the
// height. Main thread only; owned by its navigation controller's view.
//
// The bar keeps its own copy of the entries it shows, so a screen that leaves cannot leave it
// with dangling items. Entry views are placed when installed and again in layoutSubviews; they
// follow the bar's width by their autoresizing margins when a subclass skips the layout pass.

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ui {

enum class BarStyle { Default, Black };

class NavigationBar : public View {
public:
    explicit NavigationBar(Rect frame = {});
    ~NavigationBar() override;

    static constexpr double DefaultHeight = 44;
    // Room between the bar's edge and the first entry, and between two custom views.
    static constexpr double EdgeMargin = 16;
    static constexpr double ItemSpacing = 8;

    // The offered width and DefaultHeight.
    Size sizeThatFits(Size size) const override;

    // Drawn stretched over the bar instead of its background colour; nullptr for none.
    const std::shared_ptr<Image>& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(std::shared_ptr<Image> image);
    BarStyle barStyle() const { return m_barStyle; }
    // Black: a dark bar with a light title; applies when there is no background picture.
    void setBarStyle(BarStyle style);

    // Shows the item's title and entries (copied); the views of the earlier ones leave the bar.
    void setItem(const NavigationItem& item);
    const std::vector<BarButtonItem>& leftItems() const { return m_left; }
    const std::vector<BarButtonItem>& rightItems() const { return m_right; }
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }

    // The standard layout: the entries placed in order from each edge, the title centred.
    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;

protected:
    // Places the entry views and the title (what layoutSubviews does).
    void layoutItems();

private:
    std::shared_ptr<Image> m_backgroundImage;
    BarStyle m_barStyle = BarStyle::Default;
    std::vector<BarButtonItem> m_left;
    std::vector<BarButtonItem> m_right;
    std::shared_ptr<Label> m_titleLabel;
};

} // namespace ui
