// The interface file "WeatherItemView": the symbol (30 × 30) at the left and the temperature to
// its right, white on a clear ground, in a strip that takes the view's size.

#include "info/WeatherItemView.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, 80, 30});
    strip->setBackgroundColor(ui::Color::clearColor());
    strip->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto symbol = strip->addSubview(std::make_shared<WeatherImageView>(ui::Rect{0, 0, 30, 30}));
    symbol->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto temperature = strip->addSubview(std::make_shared<ui::Label>(ui::Rect{34, 0, 46, 30}));
    temperature->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    temperature->setTextColor(ui::Color::whiteColor());
    temperature->setBackgroundColor(ui::Color::clearColor());
    temperature->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    if (auto* view = dynamic_cast<WeatherItemView*>(owner)) {
        view->setWeatherImageView(symbol);
        view->setTemperatureLabel(temperature);
    }
    return {strip};
}

} // namespace

void registerWeatherItemViewNib()
{
    if (!ui::Nib::exists("WeatherItemView"))
        ui::Nib::registerBuilder("WeatherItemView", build);
}
