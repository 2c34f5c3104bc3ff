/*
 * Shows a picture from an address in a table cell and tells the sizing delegate how high the
 * picture needs the cell to be. Each load runs as an operation on a worker queue and hands its
 * result back to the main thread, where the cell is changed. Every load has its own cancel flag,
 * shared by cell, operation and delivery; a new load, a ready picture, reuse or destruction sets
 * it, so a late result is dropped.
 */
#include "map/MapPOIDetailsImageCellView.h"

#include "map/MapSizableCellDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLLoader.h"
#include "platform/ui/Nib.h"

#include <atomic>
#include <functional>
#include <utility>

void registerMapPOIDetailsImageCellViewNib();

namespace {

// The worker queue of the picture downloads, one operation per cell load.
foundation::OperationQueue& pictureQueue()
{
    // Allocated once and never destroyed, so no operation can outlive the queue while the program
    // exits.
    static auto* queue = new foundation::OperationQueue("qxa.map.details.pictures");
    return *queue;
}

// The picture at the address, or nullptr when the load failed, the reply was no 2xx or its body
// no picture within the decoder's limits. Worker thread.
std::shared_ptr<ui::Image> fetchPicture(const std::string& url, const std::function<bool()>& isCancelled)
{
    if (url.empty())
        return nullptr;
    foundation::URLRequest request(foundation::escapeURLString(url), MapPOIDetailsImageCellView::DownloadTimeout);
    auto loaded = foundation::URLLoader::sendSynchronousRequest(request, isCancelled);
    if (loaded.error) {
        foundation::logError("MapPOIDetailsImageCellView", "picture not loaded: " + loaded.error->localizedDescription);
        return nullptr;
    }
    // A reply without a response counts as status 0 and so fails the check below.
    const long status = loaded.response ? loaded.response->statusCode() : 0;
    if (status < 200 || status >= 300) {
        foundation::logError("MapPOIDetailsImageCellView", "picture not loaded: HTTP status " + std::to_string(status));
        return nullptr;
    }
    return ui::Image::imageWithData(loaded.body);
}

// One download, which stops for either of two reasons: the operation itself was cancelled or the
// cell gave up the load.
class PictureOperation final : public foundation::Operation {
public:
    PictureOperation(std::string url, std::function<bool()> isCancelled,
                     std::function<void(std::shared_ptr<ui::Image>)> deliver)
        : m_url(std::move(url))
        , m_isCancelled(std::move(isCancelled))
        , m_deliver(std::move(deliver))
    {
    }

    void start() override
    {
        auto cancelled = [this] { return isCancelled() || m_isCancelled(); };
        if (cancelled())
            return;
        // Delivers nullptr after a failure too, so the cell can still end its waiting state.
        m_deliver(fetchPicture(m_url, cancelled));
    }

private:
    std::string m_url;
    std::function<bool()> m_isCancelled;
    std::function<void(std::shared_ptr<ui::Image>)> m_deliver;
};

} // namespace

std::shared_ptr<MapPOIDetailsImageCellView> MapPOIDetailsImageCellView::loadFromNib(ui::Responder* owner)
{
    registerMapPOIDetailsImageCellViewNib();
    return std::dynamic_pointer_cast<MapPOIDetailsImageCellView>(ui::Nib::loadFirst(NibName, owner));
}

MapPOIDetailsImageCellView::MapPOIDetailsImageCellView()
    : TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

MapPOIDetailsImageCellView::~MapPOIDetailsImageCellView()
{
    cancelDownload();
}

void MapPOIDetailsImageCellView::setImageUrl(std::string imageUrl)
{
    mImageUrl = std::move(imageUrl);
    reloadImage();
}

// Shows a picture already at hand: the running load is cancelled first, or its result could
// replace this picture later.
void MapPOIDetailsImageCellView::showImage(std::string imageUrl, std::shared_ptr<ui::Image> image)
{
    cancelDownload();
    mImageUrl = std::move(imageUrl);
    if (activityIndicator)
        activityIndicator->stopAnimating();
    if (custonImageView)
        custonImageView->setImage(std::move(image));
}

void MapPOIDetailsImageCellView::reloadImage()
{
    cancelDownload();
    if (custonImageView)
        custonImageView->setImage(nullptr);
    if (activityIndicator)
        activityIndicator->startAnimating();

    // A new flag for each load instead of one that is reset: the earlier load keeps its own flag,
    // which stays true, and cannot pass as the current one.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    mDownloadCancelled = cancelled;
    // Weak, so a download does not keep the cell alive. The cell must be owned by a shared
    // pointer, or the lock fails and the result is dropped.
    std::weak_ptr<ui::View> weakCell = weak_from_this();
    auto deliver = [weakCell, cancelled](std::shared_ptr<ui::Image> image) {
        foundation::dispatchMain([weakCell, cancelled, image = std::move(image)] {
            auto cell = std::static_pointer_cast<MapPOIDetailsImageCellView>(weakCell.lock());
            // Checked again on the main thread, as the cell may have been reused or given another
            // address after the download finished.
            if (cell && !cancelled->load())
                cell->didLoadImage(image);
        });
    };
    pictureQueue().addOperation(std::make_shared<PictureOperation>(
        mImageUrl, [cancelled] { return cancelled->load(); }, std::move(deliver)));
}

// The height that keeps the picture's proportions at the cell's width: a 640 by 480 picture in a
// 320-point cell gives 320 * 480 / 640 = 240. A picture without width gives 0, which avoids the
// division by zero.
float MapPOIDetailsImageCellView::heightAdjustedWithImage(const ui::Image& image) const
{
    const ui::Size size = image.size();
    if (size.width <= 0)
        return 0;
    return float(bounds().size.width * size.height / size.width);
}

std::shared_ptr<ui::Image> MapPOIDetailsImageCellView::image() const
{
    return custonImageView ? custonImageView->image() : nullptr;
}

void MapPOIDetailsImageCellView::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    cancelDownload();
    if (custonImageView)
        custonImageView->setImage(nullptr);
}

// Sets the flag for the worker and the pending delivery, then lets go of it. Does not wait for the
// worker; calling it with no load running does nothing.
void MapPOIDetailsImageCellView::cancelDownload()
{
    if (mDownloadCancelled)
        mDownloadCancelled->store(true);
    mDownloadCancelled.reset();
}

void MapPOIDetailsImageCellView::didLoadImage(std::shared_ptr<ui::Image> image)
{
    // The load is over, so its flag is dropped without being set.
    mDownloadCancelled.reset();
    if (activityIndicator)
        activityIndicator->stopAnimating();
    // Stays 0 when no picture came; the delegate is told in both cases.
    float height = 0;
    if (image) {
        if (custonImageView)
            custonImageView->setImage(image);
        height = heightAdjustedWithImage(*image);
    }
    if (mSizingDelegate)
        mSizingDelegate->cell(*this, height);
}
