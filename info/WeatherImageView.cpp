#include "info/WeatherImageView.h"

WeatherImageView::WeatherImageView(ui::Rect frame)
    : ImageViewWithUrlImage(frame)
{
    // The indicator is never placed in the view.
    setShowActivity(false);
}
