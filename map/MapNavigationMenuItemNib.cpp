// The interface file "MapNavigationMenuItem": a clear item as high as the phone's map bar holding
// the find button, its title left-aligned 12 points in.

#include "map/MapNavigationMenuItem.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double Height = 38;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    // The width of 70 is provisional: awakeFromNib replaces it, for item and button, with the
    // width the title needs.
    auto item = std::make_shared<MapNavigationMenuItem>(ui::Rect{0, 0, 70, Height});
    item->setBackgroundColor(ui::Color::clearColor());
    auto button = item->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, 70, Height}));
    button->setBackgroundColor(ui::Color::clearColor());
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The 12 is the left inset. It shifts the title's x, which awakeFromNib adds to the button's
    // width.
    button->setContentEdgeInsets({0, 12, 0, 0});
    // Only the highlighted colour is set here; awakeFromNib sets the normal one.
    button->setTitleColor(ui::Color::white(1, 0.5), ui::ControlStateHighlighted);
    button->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    // A plain pointer, since the item owns the button and a shared one would form a cycle.
    MapNavigationMenuItem* owner = item.get();
    button->addTarget(owner, [owner](ui::Control& sender) { owner->findButtonTap(dynamic_cast<ui::Button*>(&sender)); },
                      ui::ControlEventTouchUpInside);
    item->menuButton = button;
    return {item};
}

} // namespace

void registerMapNavigationMenuItemNib()
{
    if (!ui::Nib::exists(MapNavigationMenuItem::NibName))
        ui::Nib::registerBuilder(MapNavigationMenuItem::NibName, build);
}
