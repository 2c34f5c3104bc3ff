/*
 * Builds the map's search field from bundle images and lays it out through the text field's rect
 * overrides. The constructor installs the magnifier and the clear button as side views, and the
 * overrides read the sizes back from those views. A tap on the button runs clearButtonTap, which
 * empties the text before it calls the delegate.
 */
#include "map/MapSearchBar.h"

#include "map/MapBundle.h"
#include "map/MapFontManager.h"
#include "platform/ui/ImageView.h"

namespace {

// Stretched between caps of half its size, so only its middle pixel grows.
std::shared_ptr<ui::Image> centreStretched(const std::shared_ptr<ui::Image>& image)
{
    // A missing image stays null. One 30 wide and 20 high gets caps of 10 at top and bottom and 15
    // at the sides.
    if (!image)
        return nullptr;
    const ui::Size size = image->size();
    const double v = size.height / 2, h = size.width / 2;
    return image->resizableImageWithCapInsets({v, h, v, h});
}

} // namespace

MapSearchBar::MapSearchBar(ui::Rect frame)
    : ui::TextField(frame)
{
    const MapBundle& bundle = MapBundle::sharedInstance();
    setBackground(centreStretched(bundle.loadImageWithName("map_searchbar_background")));

    auto icon = bundle.loadImageWithName("map_searchbar_searchicon");
    auto magnifier = std::make_shared<ui::ImageView>(icon);
    setLeftView(magnifier);
    setLeftViewMode(ui::TextFieldViewMode::Always);

    auto cross = bundle.loadImageWithName("map_searchbar_crossicon");
    auto clear = std::make_shared<ui::Button>(ui::Rect{0, 0, cross ? cross->size().width : 0, frame.height()});
    clear->setImage(cross, ui::ControlStateNormal);
    clear->setHidden(true);
    clear->addTarget(this, [this](ui::Control&) { clearButtonTap(); }, ui::ControlEventTouchUpInside);
    setRightView(clear);
    // The mode stays Always, so the button's own hidden flag decides whether it shows.
    setRightViewMode(ui::TextFieldViewMode::Always);

    setTextColor(ui::Color::rgb255(115, 115, 115));
    setFont(MapFontManager::sharedInstance().arial_17_0());
    setKeyboardType(ui::KeyboardType::Default);
    setReturnKeyType(ui::ReturnKeyType::Search);
}

ui::Button* MapSearchBar::clearButton() const
{
    return dynamic_cast<ui::Button*>(rightView().get());
}

void MapSearchBar::clearButtonTap()
{
    // Keeps the bar alive until the method ends, even if the delegate lets go of it during the
    // call.
    auto keepAlive = sharedView();
    setText("");
    if (delegate())
        delegate()->textFieldShouldClear(this);
}

ui::Rect MapSearchBar::textRectForBounds(ui::Rect bounds) const
{
    // The left view's width counts for both ends, which keeps the text centred. With a 20-point
    // magnifier each side is inset by 40, so bounds 300 wide leave 220 for text.
    const double side = (leftView() ? leftView()->frame().width() : 0) + TextMargin;
    return bounds.inset({TextVerticalInset, side, TextVerticalInset, side});
}

ui::Rect MapSearchBar::editingRectForBounds(ui::Rect bounds) const
{
    return textRectForBounds(bounds);
}

ui::Rect MapSearchBar::leftViewRectForBounds(ui::Rect bounds) const
{
    const ui::Size size = leftView() ? leftView()->frame().size : ui::Size{};
    return {bounds.minX() + SideViewMargin, bounds.midY() - size.height / 2, size.width, size.height};
}

ui::Rect MapSearchBar::rightViewRectForBounds(ui::Rect bounds) const
{
    const ui::Size size = rightView() ? rightView()->frame().size : ui::Size{};
    return {bounds.maxX() - SideViewMargin - size.width, bounds.midY() - size.height / 2, size.width, size.height};
}
