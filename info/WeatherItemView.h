#pragma once
// A small view that follows the weather of one airport value: the symbol picture and the
// temperature in whole degrees ("-4°C"). It shows the cached item at once, asks for a fresh one,
// and takes the first notice of its code. Its picture and label come from the interface file
// "WeatherItemView". Main thread only; freeing it ends its observation.

#include "info/WeatherImageView.h"
#include "info/WeatherItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class WeatherItemView : public ui::View {
public:
    // Made in code the view has no interface file: it logs and stays empty.
    explicit WeatherItemView(ui::Rect frame = {});
    // As an interface file makes it: loads "WeatherItemView" and fills the view with it.
    static std::shared_ptr<WeatherItemView> fromInterfaceFile(ui::Rect frame);

    const std::string& airport() const { return mAirport; }
    // Follows the weather of an airport value; an empty value or "futureflight" (a flight entered
    // by number and date, without a destination) shows nothing and asks for nothing.
    void setAirport(const std::string& airport);

    // Outlets, connected by the interface file.
    const std::shared_ptr<WeatherImageView>& weatherImageView() const { return mWeatherImageView; }
    void setWeatherImageView(std::shared_ptr<WeatherImageView> view) { mWeatherImageView = std::move(view); }
    const std::shared_ptr<ui::Label>& temperatureLabel() const { return mTemperatureLabel; }
    void setTemperatureLabel(std::shared_ptr<ui::Label> label) { mTemperatureLabel = std::move(label); }

private:
    struct FromInterfaceFile {};
    WeatherItemView(ui::Rect frame, FromInterfaceFile);

    void _weatherUpdateNotification(const foundation::Notification& notification);
    void _configureView();

    std::shared_ptr<WeatherImageView> mWeatherImageView;
    std::shared_ptr<ui::Label> mTemperatureLabel;
    std::string mAirport;
    WeatherItemRef mCurrentItem;
    foundation::ObserverTokenRef mWeatherObserver;
};

// The builder of the interface file "WeatherItemView" (see WeatherItemViewNib.cpp).
void registerWeatherItemViewNib();
