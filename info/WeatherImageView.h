#pragma once
// The weather-symbol picture: a URL image view that never shows its activity indicator, so no
// spinner turns while a symbol loads. Main thread only.

#include "core/ImageViewWithUrlImage.h"

class WeatherImageView : public ImageViewWithUrlImage {
public:
    explicit WeatherImageView(ui::Rect frame = {});
};
