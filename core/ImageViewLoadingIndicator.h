#pragma once
// Image views that load the picture of a web address through the picture download-and-cache
// service (ui::ImageDownloadService) while a spinning indicator shows in their middle. Main thread
// only; the view must have been made with std::make_shared.

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <string>

// The tag of the indicator the view carries while it loads.
inline constexpr int LoadingIndicatorTag = 778899;

// A started 37 × 37 indicator of the style, added in the middle of the view.
std::shared_ptr<ui::ActivityIndicatorView> addCentredIndicator(ui::ImageView& view, ui::ActivityIndicatorViewStyle style);

// Adds a started 37 × 37 indicator of the style, centred and tagged LoadingIndicatorTag, and asks
// the service for the picture. When the service reports (success or failure) the indicator goes
// (and any other subview with the tag), then `completed` gets the service's four values. A view or
// indicator freed meanwhile is skipped, never kept alive.
void setIndicatorImageWithURL(ui::ImageView& view, const std::string& url, ui::ActivityIndicatorViewStyle style,
                              ui::ImageDownloadCompletion completed);
// The same with the white indicator.
void setIndicatorImageWithURL(ui::ImageView& view, const std::string& url, ui::ImageDownloadCompletion completed);
