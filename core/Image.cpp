/*
 * Brings a picture from the store or the network into an image view and lays it out. setUrl picks
 * the source; each load that ends goes through notifyManager, which installs the picture or none
 * and tells the delegate. Showing is a separate step: showImage stops the indicator, fits the view
 * and starts the fade, so the indicator keeps turning until it is called. The download callbacks
 * share mReceivedData and mConnection, which a new download or cancel() resets.
 */
#include "core/Image.h"

#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace {

bool hasArea(ui::Size size)
{
    return size.width != 0 && size.height != 0;
}

} // namespace

Image::Image(ui::Rect frame)
    : ui::View(frame)
{
}

Image::~Image() = default; // destroying the connection cancels it

void Image::setImageUrl(const std::string& url, WithBound bound)
{
    // Set before the load, which can end within setUrl; a delegate that calls showImage from there
    // already needs the flag.
    mHasBound = bound.value;
    setUrl(url);
}

void Image::setImageUrl(const std::string& url, WithFitAndCenter fitAndCenter)
{
    mIsFitAndCenter = fitAndCenter.value;
    setUrl(url);
}

void Image::setUrl(const std::string& url)
{
    // The image view is checked as well because mImageName starts empty: a first call with an
    // empty address would otherwise match and never reach the delegate.
    if (mImageView && url == mImageName)
        return;
    mIsLoaded = false;
    startLoadingIndicator();

    auto& storage = StorageManager::sharedStorageManager();
    if (storage.isImageExist(url))
        return notifyManager(storage.getImage(url));
    // Recorded before the early return, because showUnavailable picks its message by whether this
    // name is empty.
    mImageName = url;
    if (url.empty() || !foundation::Reachability::isInternetReachable())
        return notifyManager(nullptr);
    mIsError = 0;
    mReceivedData.clear();
    // Assigning the new connection destroys the previous one and so cancels it. The escaped
    // address is for the request alone; the store is keyed by the address as given.
    mConnection = foundation::URLConnection::connectionWithRequest(
        foundation::URLRequest(foundation::escapeURLString(url)), this);
}

void Image::startLoadingIndicator()
{
    if (mLoadingIndicator)
        mLoadingIndicator->removeFromSuperview();
    mLoadingIndicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    mLoadingIndicator->sizeToFit();
    mLoadingIndicator->setHidesWhenStopped(true);
    ui::Size size = mLoadingIndicator->frame().size;
    // Centred by halving the spare space: a 20-point indicator in a view 100 wide starts at x 40.
    mLoadingIndicator->setFrame({(frame().size.width - size.width) * 0.5, (frame().size.height - size.height) * 0.5,
                                 size.width, size.height});
    mLoadingIndicator->startAnimating();
    addSubview(mLoadingIndicator);
}

void Image::setImage(std::shared_ptr<ui::Image> image)
{
    // Taken before the image is moved away below. A zero size is how resize recognises that there
    // is no picture.
    mOwn = image ? image->size() : ui::Size{0, 0};
    if (mImageView)
        mImageView->removeFromSuperview();
    mImageView = std::make_shared<ui::ImageView>(bounds());
    mImageView->setImage(std::move(image));
    mImageView->setOpaque(true);
    mImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    mImageView->setClipsToBounds(true);
    addSubview(mImageView);
}

// Reached for failures too, with a null image, so isLoaded() means that the load has ended and not
// that a picture exists.
void Image::notifyManager(std::shared_ptr<ui::Image> image)
{
    setImage(std::move(image));
    mIsLoaded = true;
    if (auto delegate = mDelegate.lock()) // the call may replace the delegate
        delegate->imageDidLoad(*this);
}

void Image::cancel()
{
    mConnection.reset();
    mReceivedData.clear();
}

// --- The download ---

void Image::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    // Starts the body afresh, so it holds just the data that follows the latest response.
    mReceivedData.clear();
    // The body of, say, a 404 reply still arrives; the recorded code makes didFinishLoading
    // discard it.
    if (response.statusCode() != 200)
        mIsError = int(response.statusCode());
}

void Image::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    mReceivedData.insert(mReceivedData.end(), data.begin(), data.end());
}

void Image::didFailWithError(foundation::URLConnection&, const foundation::Error&)
{
    mReceivedData.clear();
    // The connection is making this call, so it has to outlive it. Moving it out also leaves
    // mConnection free for a load the delegate may start from notifyManager.
    auto finished = std::move(mConnection); // freed once this call is done
    notifyManager(nullptr);
}

void Image::didFinishLoading(foundation::URLConnection&)
{
    auto finished = std::move(mConnection);
    // Taken into a local because a load started by the delegate clears mReceivedData.
    foundation::Bytes body = std::move(mReceivedData);
    mReceivedData.clear();
    // Data that cannot be decoded gives null as well and ends in the same no-picture path.
    auto picture = mIsError <= 0 ? ui::Image::imageWithData(body) : nullptr;
    notifyManager(picture);
    // The received bytes are stored without re-encoding, and just when they decoded to a picture.
    if (picture)
        StorageManager::sharedStorageManager().saveImage(body, mImageName);
}

// --- Showing ---

void Image::showImage()
{
    if (mLoadingIndicator)
        mLoadingIndicator->stopAnimating();
    // Has to run before the check below, which tests the frame that resize gives the image view.
    resize(frame());
    bool showsPicture = mImageView && mImageView->image() && hasArea(mImageView->frame().size);
    if (!showsPicture)
        showUnavailable();
    if (mImageView) {
        // Overrides the frame set by resize: the whole picture is shown inside the view's bounds
        // instead of filling and being clipped.
        if (mIsFitAndCenter) {
            mImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
            mImageView->setFrame(bounds());
        } else {
            mImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
        }
    }
    // The animation holds the image view strongly, so replacing it midway is harmless to the
    // block, but holds this view weakly, so a view freed before the end gets no animFinish.
    ui::Animation::animate(
        0.2, 0, ui::AnimationCurve::EaseInOut,
        [view = mImageView] {
            if (view)
                view->setAlpha(1);
        },
        [weak = std::weak_ptr<View>(sharedView())](bool finished) {
            if (auto view = weak.lock())
                static_cast<Image&>(*view).animFinish(finished);
        });
}

void Image::showUnavailable()
{
    if (mUnavailableLabel)
        mUnavailableLabel->removeFromSuperview();
    mUnavailableLabel = std::make_shared<ui::Label>(ui::Rect{0, 0, frame().size.width, frame().size.height});
    mUnavailableLabel->setBackgroundColor(ui::Color::clearColor());
    mUnavailableLabel->setTextAlignment(ui::TextAlignment::Center);
    mUnavailableLabel->setFont(ui::Font::boldSystemFontOfSize(14));
    mUnavailableLabel->setAdjustsFontSizeToFitWidth(true);
    mUnavailableLabel->setMinimumScaleFactor(0.6);
    mUnavailableLabel->setText(foundation::localizedString(mImageName.empty() ? "image.nodata" : "image.noconnection"));
    // Added before the label, so the text lies above the frame.
    if (mHasBound)
        addDottedFrame();
    addSubview(mUnavailableLabel);
}

void Image::addDottedFrame()
{
    double w = frame().size.width, h = frame().size.height;
    auto side = [this](std::shared_ptr<ui::ImageView>& view, ui::Rect rect) {
        // Repeated calls replace a side instead of stacking another over it.
        if (view)
            view->removeFromSuperview();
        view = std::make_shared<ui::ImageView>(rect);
        view->setImage(ui::Image::imageNamed("point.png"));
        addSubview(view);
    };
    // Sides are 1 point thick. In a 100 by 50 view the right one is at x 99 with height 48, and
    // the bottom one at y 49 with width 98.
    side(mLeft, {1, 1, 1, h - 2});
    side(mRight, {w - 1, 1, 1, h - 2});
    side(mTop, {1, 1, w - 2, 1});
    side(mBottom, {1, h - 1, w - 2, 1});
}

void Image::animFinish(bool)
{
    if (auto delegate = mDelegate.lock())
        delegate->imageDidFinishAnim();
}

// --- Fitting ---

void Image::resize(ui::Rect rect)
{
    setFrame(rect);
    double width = rect.size.width, height = rect.size.height;
    ui::Size fitted{width, height};
    // A rectangle 1 point wide or high leaves the image view's frame alone. With a picture this is
    // decided anew: the frame is left when either side equals the picture's own.
    bool keepsImageViewFrame = width == 1 || height == 1;
    bool hasPicture = hasArea(mOwn);
    if (hasPicture) {
        double rw = mOwn.width / width, rh = mOwn.height / height;
        // The larger ratio makes both sides fit: 400 by 200 in 100 by 100 gives ratios 4 and 2, so
        // 100 by 50. Smaller pictures are enlarged the same way.
        double m = std::max(rw, rh);
        fitted = {mOwn.width / m, mOwn.height / m};
        keepsImageViewFrame = rw == 1 || rh == 1;
    }
    if (!keepsImageViewFrame && mImageView)
        mImageView->setFrame({0, 0, fitted.width, fitted.height});
    // The origin is kept, so a fitted view stays at the rectangle's top left corner rather than
    // its centre.
    setFrame({rect.origin.x, rect.origin.y, fitted.width, fitted.height});
    if (!mImageName.empty() && !keepsImageViewFrame && mImageView && hasPicture)
        storeShownImage();
}

// The system wrote the shown picture back at every fit, re-encoding the stored file each time; a
// stored file is kept as it is.
void Image::storeShownImage()
{
    auto& storage = StorageManager::sharedStorageManager();
    if (!mImageView->image() || storage.isImageExist(mImageName))
        return;
    storage.saveImage(mImageView->image()->jpegData(1.0), mImageName);
}

std::shared_ptr<ui::Image> Image::imageByScalingAndCroppingForSize(ui::Size size) const
{
    if (!mImageView || !mImageView->image())
        return nullptr;
    const auto& picture = mImageView->image();
    ui::Size source = picture->size();
    // The larger factor covers the target: for 200 by 100 into 100 by 100 the factors are 0.5 and
    // 1, so the picture stays 200 wide, starts at x -50 and loses 50 on both sides.
    double factor = std::max(size.width / source.width, size.height / source.height);
    ui::Size scaled{source.width * factor, source.height * factor};
    ui::Rect target{(size.width - scaled.width) * 0.5, (size.height - scaled.height) * 0.5, scaled.width, scaled.height};
    return ui::Image::drawn(size, picture->scale(),
                            [&](ui::GraphicsContext& context) { context.drawImage(*picture, target); });
}
