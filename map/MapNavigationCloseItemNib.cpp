// The interface file "MapNavigationCloseItem": a clear item as high as the phone's map bar holding
// the close button with its white title centred.

#include "map/MapNavigationCloseItem.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double Height = 38;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto item = std::make_shared<MapNavigationCloseItem>(ui::Rect{0, 0, 70, Height});
    item->setBackgroundColor(ui::Color::clearColor());
    auto button = item->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, 70, Height}));
    button->setBackgroundColor(ui::Color::clearColor());
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::white(1, 0.5), ui::ControlStateHighlighted);
    button->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    MapNavigationCloseItem* owner = item.get();
    button->addTarget(owner, [owner](ui::Control& sender) { owner->closeButtonTap(dynamic_cast<ui::Button*>(&sender)); },
                      ui::ControlEventTouchUpInside);
    item->closeButton = button;
    return {item};
}

} // namespace

void registerMapNavigationCloseItemNib()
{
    if (!ui::Nib::exists(MapNavigationCloseItem::NibName))
        ui::Nib::registerBuilder(MapNavigationCloseItem::NibName, build);
}
