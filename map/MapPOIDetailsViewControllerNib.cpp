// The interface file "MapPOIDetailsViewController": the screen's dark view, and the bar's title
// item: the place's name in white with its category line in light grey beside it, both centred on
// the bar's height.

#include "map/MapBundle.h"
#include "map/MapPOIDetailsViewController.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 568;
constexpr double Height = 282;
constexpr double TitleItemWidth = 440;
constexpr double TitleInset = 8;

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const ui::Color& colour)
{
    auto made = parent.addSubview(std::make_shared<ui::Label>(frame));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    made->setNumberOfLines(1);
    made->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    return made;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setBackgroundColor(ui::Color::rgb255(29, 29, 29));
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    // The bar height comes from the map's settings, and both labels take all of it, so their text
    // lines up with the bar whatever its height.
    const double barHeight = MapBundle::sharedInstance().settings().navigationBarHeight;
    auto titleItem = std::make_shared<ui::View>(ui::Rect{0, 0, TitleItemWidth, barHeight});
    titleItem->setBackgroundColor(ui::Color::clearColor());
    titleItem->setUserInteractionEnabled(false);
    // Both labels start with no width. loadTitleBarItem measures the text and widens them; it
    // keeps this label's left edge, so the inset set here is the one seen on screen.
    auto name = label(*titleItem, {TitleInset, 0, 0, barHeight}, ui::Color::whiteColor());
    // The x given here is a placeholder that loadTitleBarItem replaces, while the y of 1 stays and
    // sets the line one point lower than the name.
    auto category = label(*titleItem, {TitleInset, 1, 0, barHeight}, ui::Color::rgb255(190, 190, 190));

    // Outlets are set only on an owner of this class; with another owner, or none, the views are
    // still built and returned.
    if (auto* screen = dynamic_cast<MapPOIDetailsViewController*>(owner)) {
        screen->setView(root);
        screen->barTitleItem = titleItem;
        screen->barTitleLabel = name;
        screen->barCategoryLabel = category;
    }
    return {root, titleItem};
}

} // namespace

void registerMapPOIDetailsViewControllerNib()
{
    // Each new controller calls this, so the check keeps the builder from being registered again.
    if (!ui::Nib::exists(MapPOIDetailsViewController::NibName))
        ui::Nib::registerBuilder(MapPOIDetailsViewController::NibName, build);
}
