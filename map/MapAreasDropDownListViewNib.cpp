// The interface file "MapAreasDropDownListView": a 140 × 84 box, its stretched background picture
// behind two 34-point buttons (departure above arrival); the chosen area's button is lit.

#include "map/MapAreasDropDownListView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 140;
constexpr double Height = 84;
constexpr double Inset = 8;
// Two buttons and the insets fill the height exactly: 8 + 34 + 34 + 8 = 84.
constexpr double ButtonHeight = 34;

std::shared_ptr<ui::Image> selectedPicture()
{
    auto picture = ui::Image::drawn({8, 8}, 2, [](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::white(1, 0.18));
        context.fillRect({0, 0, 8, 8}, 3);
    });
    // The 4-point caps take half of the 8-point square on each side, so its edges keep their shape
    // when it is stretched over a 124 by 34 button.
    return picture->resizableImageWithCapInsets({4, 4, 4, 4});
}

std::shared_ptr<ui::Button> areaButton(MapAreasDropDownListView& list, double y,
                                       const std::shared_ptr<ui::Image>& selected)
{
    auto button = list.addSubview(std::make_shared<ui::Button>(ui::Rect{Inset, y, Width - 2 * Inset, ButtonHeight}));
    button->setBackgroundColor(ui::Color::clearColor());
    // One picture serves both states, so a button lights up under the finger just as it does when
    // its area is chosen.
    button->setBackgroundImage(selected, ui::ControlStateSelected);
    button->setBackgroundImage(selected, ui::ControlStateHighlighted);
    // The list owns the button and the button owns this action, so the action keeps a plain
    // pointer; a shared one would make a cycle that keeps both alive.
    MapAreasDropDownListView* owner = &list;
    button->addTarget(owner, [owner](ui::Control& sender) { owner->buttonTap(dynamic_cast<ui::Button*>(&sender)); },
                      ui::ControlEventTouchUpInside);
    return button;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto list = std::make_shared<MapAreasDropDownListView>(ui::Rect{0, 0, Width, Height});
    list->setBackgroundColor(ui::Color::clearColor());
    auto background = list->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Width, Height}));
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    background->setBackgroundColor(ui::Color::clearColor());
    // The outlets have to be set here, because awakeFromNib dresses only those it finds and
    // buttonTap compares the sender with departureButton.
    list->backgourndImageView = background;
    auto selected = selectedPicture();
    list->departureButton = areaButton(*list, Inset, selected);
    list->arrivalButton = areaButton(*list, Inset + ButtonHeight, selected);
    return {list};
}

} // namespace

void registerMapAreasDropDownListViewNib()
{
    // Each load calls this, so a name that is already registered is left as it is.
    if (!ui::Nib::exists(MapAreasDropDownListView::NibName))
        ui::Nib::registerBuilder(MapAreasDropDownListView::NibName, build);
}
