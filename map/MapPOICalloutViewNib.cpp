// The interface file "MapPOICalloutView": a 50-point box, clear over the callout's dark fill, with
// the place's name in white over its category line in light grey, and at the right a 44-point
// area holding a round info button.

#include "map/MapPOICalloutView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Height = 50;
constexpr double InfoWidth = 44;
constexpr double LabelX = 12;

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const ui::Color& colour)
{
    auto made = parent.addSubview(std::make_shared<ui::Label>(frame));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    made->setNumberOfLines(1);
    return made;
}

// A white ring with an "i" in it.
std::shared_ptr<ui::Image> infoPicture()
{
    return ui::Image::drawn({24, 24}, 2, [](ui::GraphicsContext& context) {
        context.setStrokeColor(ui::Color::whiteColor());
        context.setFillColor(ui::Color::whiteColor());
        context.setLineWidth(1.5);
        context.strokeEllipse({1, 1, 22, 22});
        context.fillEllipse({10.5, 5.5, 3, 3});
        context.setLineWidth(2.5);
        context.strokeLine({12, 10.5}, {12, 18.5});
    });
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto view = std::make_shared<MapPOICalloutView>();
    view->setFrame({0, 0, MapPOICalloutView::MinimumWidth, Height});
    view->setBackgroundColor(ui::Color::clearColor());

    view->titleLabel = label(*view, {LabelX, 7, 100, 21}, ui::Color::whiteColor());
    view->categoryLabel = label(*view, {LabelX, 29, 100, 14}, ui::Color::rgb255(190, 190, 190));

    auto info = view->addSubview(std::make_shared<ui::View>(
        ui::Rect{MapPOICalloutView::MinimumWidth - InfoWidth, 0, InfoWidth, Height}));
    info->setBackgroundColor(ui::Color::clearColor());
    view->infoView = info;
    auto button = info->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, InfoWidth, Height}));
    button->setImage(infoPicture(), ui::ControlStateNormal);
    MapPOICalloutView* owner = view.get();
    button->addTarget(owner, [owner](ui::Control&) { owner->infoButtonClick(); }, ui::ControlEventTouchUpInside);
    view->infoButton = button;
    return {view};
}

} // namespace

void registerMapPOICalloutViewNib()
{
    if (!ui::Nib::exists(MapPOICalloutView::NibName))
        ui::Nib::registerBuilder(MapPOICalloutView::NibName, build);
}
