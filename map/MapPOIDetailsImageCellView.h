#pragma once
// One product picture of a place's details: downloads its picture (10 s at most) on a worker
// queue, shows it at the cell's width and tells its sizing delegate the height that keeps the
// picture's proportions, or 0 when the picture could not be had. Main thread only, but for the
// download; a result that comes back after the cell was reused for another picture, or after the
// cell went away, is dropped. Made from its interface file "MapPOIDetailsImageCellView".

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

#include <atomic>
#include <memory>
#include <string>

class MapSizableCellDelegate;

class MapPOIDetailsImageCellView : public ui::TableViewCell {
public:
    static constexpr const char* NibName = "MapPOIDetailsImageCellView";
    static constexpr const char* ReuseIdentifier = "MapPOIDetailsImageCellView";
    // How long one picture may take.
    static constexpr double DownloadTimeout = 10;

    static std::shared_ptr<MapPOIDetailsImageCellView> loadFromNib(ui::Responder* owner = nullptr);

    MapPOIDetailsImageCellView();
    ~MapPOIDetailsImageCellView() override;

    MapSizableCellDelegate* sizingDelegate() const { return mSizingDelegate; }
    void setSizingDelegate(MapSizableCellDelegate* delegate) { mSizingDelegate = delegate; }

    const std::string& imageUrl() const { return mImageUrl; }
    // Keeps the address and downloads its picture (reloadImage).
    void setImageUrl(std::string imageUrl);
    // Shows a picture already at hand for the address, without downloading it.
    void showImage(std::string imageUrl, std::shared_ptr<ui::Image> image);
    // Starts the indicator and downloads the picture of imageUrl; the result reaches the sizing
    // delegate on the main queue.
    void reloadImage();
    // The height that keeps the picture's proportions at the cell's width.
    float heightAdjustedWithImage(const ui::Image& image) const;
    // The picture shown, or nullptr.
    std::shared_ptr<ui::Image> image() const;

    // The picture is taken away; a download still running for it will not show.
    void prepareForReuse() override;

    // Outlets, set by the interface file.
    std::shared_ptr<ui::ImageView> custonImageView;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator;

private:
    // The running download's result will be dropped (and its load stopped at its next check).
    void cancelDownload();
    void didLoadImage(std::shared_ptr<ui::Image> image);

    MapSizableCellDelegate* mSizingDelegate = nullptr;
    std::string mImageUrl;
    // Set when the cell turns from the picture being downloaded; read by the worker too.
    std::shared_ptr<std::atomic<bool>> mDownloadCancelled;
};
