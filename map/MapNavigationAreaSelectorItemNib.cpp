// The interface file "MapNavigationAreaSelectorItem": a clear 150-point item as high as the phone's
// map bar. The active view shows the area's name in white with a small down arrow at its right,
// the drop-down button covering both; the inactive view shows "in" the area in lighter letters,
// transparent at first.

#include "map/MapNavigationAreaSelectorItem.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 150;
constexpr double Height = 38;
// The name field gets what this strip leaves of the width: 150 - 24 = 126 points.
constexpr double ArrowWidth = 24;

// Two corners on the top edge and the third at the bottom middle, (5, 6), make the triangle point
// down.
std::shared_ptr<ui::Image> arrowPicture()
{
    return ui::Image::drawn({10, 6}, 2, [](ui::GraphicsContext& context) {
        cairo_t* cr = context.cairo();
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 10, 0);
        cairo_line_to(cr, 5, 6);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

// The flexible width and height let both views follow the item when its size changes.
std::shared_ptr<ui::View> clearView(ui::Rect frame)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(ui::Color::clearColor());
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    return view;
}

// Builds the tree and then fills the outlets. The order of addSubview matters: the button comes
// after the field and the arrow, so it lies over both and takes the tap anywhere on the active
// view.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto item = std::make_shared<MapNavigationAreaSelectorItem>(ui::Rect{0, 0, Width, Height});
    item->setBackgroundColor(ui::Color::clearColor());

    auto active = item->addSubview(clearView({0, 0, Width, Height}));
    auto field = active->addSubview(std::make_shared<AreaTextField>(ui::Rect{0, 0, Width - ArrowWidth, Height}));
    field->setTextColor(ui::Color::whiteColor());
    field->setBackgroundColor(ui::Color::clearColor());
    auto arrow = active->addSubview(std::make_shared<ui::ImageView>(ui::Rect{Width - ArrowWidth, 0, ArrowWidth, Height}));
    arrow->setImage(arrowPicture());
    arrow->setContentMode(ui::ContentMode::Center);
    arrow->setBackgroundColor(ui::Color::clearColor());
    auto button = active->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, Width, Height}));
    button->setBackgroundColor(ui::Color::clearColor());
    // A plain pointer, because the item owns the button through its subviews and its outlet; a
    // shared pointer in the button's action would form a cycle and keep the item alive.
    MapNavigationAreaSelectorItem* owner = item.get();
    button->addTarget(owner,
                      [owner](ui::Control& sender) { owner->dropDownButtonTap(dynamic_cast<ui::Button*>(&sender)); },
                      ui::ControlEventTouchUpInside);

    auto inactive = item->addSubview(clearView({0, 0, Width, Height}));
    // Both views fill the same frame, so their alpha decides which is seen; a new item starts with
    // the active one.
    inactive->setAlpha(0);
    auto label = inactive->addSubview(std::make_shared<ui::Label>(ui::Rect{0, 0, Width, Height}));
    label->setTextColor(ui::Color::white(1, 0.7));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setNumberOfLines(1);

    // The outlets share ownership with the view tree and are set before the item is handed out.
    item->activeView = active;
    item->inactiveView = inactive;
    item->areaTextField = field;
    item->dropdownButton = button;
    item->inactiveLabel = label;
    return {item};
}

} // namespace

void registerMapNavigationAreaSelectorItemNib()
{
    // Builds nothing yet; the check makes repeated calls harmless.
    if (!ui::Nib::exists(MapNavigationAreaSelectorItem::NibName))
        ui::Nib::registerBuilder(MapNavigationAreaSelectorItem::NibName, build);
}
