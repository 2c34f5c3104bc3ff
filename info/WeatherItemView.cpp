/*
 * Shows the weather of one airport in two steps: setAirport() draws the cached item, then a notice
 * from WeatherManager replaces it. Each change passes through _configureView(), which redraws both
 * outlets from mCurrentItem. The observer token ties the steps together: it is held while an
 * answer is awaited and dropped when one arrives or the airport changes.
 */
#include "info/WeatherItemView.h"

#include "info/WeatherManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"

namespace {

constexpr std::string_view FutureFlightAirport = "futureflight";

} // namespace

WeatherItemView::WeatherItemView(ui::Rect frame)
    : ui::View(frame)
{
    foundation::logError("-[WeatherItemView initWithFrame:]", "incorect implmentation");
}

WeatherItemView::WeatherItemView(ui::Rect frame, FromInterfaceFile)
    : ui::View(frame)
{
    registerWeatherItemViewNib();
    if (auto content = ui::Nib::loadFirst("WeatherItemView", this)) {
        content->setFrame(bounds());
        addSubview(content);
    }
}

std::shared_ptr<WeatherItemView> WeatherItemView::fromInterfaceFile(ui::Rect frame)
{
    return std::shared_ptr<WeatherItemView>(new WeatherItemView(frame, FromInterfaceFile{}));
}

void WeatherItemView::setAirport(const std::string& airport)
{
    if (airport == mAirport)
        return;
    // Dropped before the new airport is taken, so a late answer for the old airport cannot
    // overwrite the new one's weather.
    mWeatherObserver.reset();
    mCurrentItem.reset();
    mAirport = airport;
    if (!mAirport.empty() && mAirport != FutureFlightAirport) {
        mCurrentItem = WeatherManager::weatherItemForAirport(mAirport);
        std::optional<std::string> notice = WeatherManager::updateWeatherForAirport(mAirport);
        if (notice && !notice->empty()) {
            mWeatherObserver = foundation::NotificationCenter::defaultCenter().addObserver(
                *notice, nullptr, [this](const foundation::Notification& n) { _weatherUpdateNotification(n); });
        }
    }
    _configureView();
}

void WeatherItemView::_weatherUpdateNotification(const foundation::Notification& notification)
{
    // A notice without an item gives null here and clears the view, even when a cached item was on
    // show.
    mCurrentItem = WeatherManager::weatherItemFromNotification(notification);
    mWeatherObserver.reset(); // one answer is enough
    _configureView();
}

void WeatherItemView::_configureView()
{
    std::string url;
    std::string text;
    if (mCurrentItem) {
        url = mCurrentItem->imageUrlString();
        text = mCurrentItem->temperatureText();
    }
    if (mWeatherImageView)
        mWeatherImageView->setUrlOfImage(url);
    if (mTemperatureLabel)
        mTemperatureLabel->setText(text);
}
