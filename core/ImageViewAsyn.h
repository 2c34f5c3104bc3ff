#pragma once
// Image views that load the picture of a web address through the older picture cache
// (ImageCaching), which no screen uses: the download runs on the high-priority global queue and the
// picture is set on the main thread, unless the view has gone meanwhile. Main thread only; the view
// must have been made with std::make_shared.

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"

#include <string>

// The picture from ImageCaching's memory cache, else downloaded (and not stored).
void asynLoadImageWithURL(ui::ImageView& view, const std::string& url);
// A centred 37 × 37 indicator (white), then the stored file when there is one, else a download that
// is stored (a picture only); the indicator stops when the picture is set.
void asynLoadImageWithCacheWithURL(ui::ImageView& view, const std::string& url);
void asynLoadImageWithCacheWithURL(ui::ImageView& view, const std::string& url, ui::ActivityIndicatorViewStyle style);
