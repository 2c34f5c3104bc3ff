#pragma once
// Image views that show the picture of a web address through ImageDownloadService. A later call for
// the same view replaces the earlier one, whose completion then never runs (again); a view freed
// meanwhile is left alone (the completion still runs, with its picture). Main thread only; the view
// must have been made with std::make_shared, as every view is.

#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/ImageView.h"

#include <string>

namespace ui {

// Clears the view's picture, then sets the address's picture when it comes (at once when in
// memory) and calls the completion, on the main thread, after it did. With RefreshCached a picture
// the server has changed since it was cached replaces the cached one later, and the completion
// runs again.
void setImageWithURL(ImageView& view, const std::string& url, ImageDownloadOptions options,
                     ImageDownloadCompletion completion);
void setImageWithURL(ImageView& view, const std::string& url, ImageDownloadCompletion completion = {});
// Forgets the view's load under way, if any: its completion will not run.
void cancelCurrentImageLoad(ImageView& view);
// Whether a load started by setImageWithURL still waits for the view's picture.
bool isImageLoadUnderWay(const ImageView& view);

} // namespace ui
