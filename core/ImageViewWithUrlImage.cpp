/*
 * Turns an address into a displayed picture by way of a named notice. Setting an address drops the
 * old observer, name and picture, then observeAndLoad() registers a handler for the new file's
 * notice and asks ImageLoader for it. The handler runs off the main thread, so it touches no view
 * state itself: it hands the picture to the main thread, directly or through mWaitingImage, which
 * the mutex guards. The observed name is what tells a current picture from a late one on the
 * direct path.
 */
#include "core/ImageViewWithUrlImage.h"

#include "core/ImageDownloadOperation.h"
#include "core/ImageLoader.h"
#include "core/StringAdditions.h"
#include "platform/foundation/RunLoop.h"

ImageViewWithUrlImage::ImageViewWithUrlImage(ui::Rect frame)
    : ui::ImageView(frame)
{
}

ImageViewWithUrlImage::~ImageViewWithUrlImage()
{
    // The observers hold a bare `this`, so both are dropped while the other members still exist.
    mImageToken.reset();
    mHighlightedImageToken.reset();
}

const std::shared_ptr<ui::ActivityIndicatorView>& ImageViewWithUrlImage::activityIndicator()
{
    if (!mActivityIndicator) {
        mActivityIndicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        mActivityIndicator->sizeToFit();
    }
    return mActivityIndicator;
}

void ImageViewWithUrlImage::setShowActivity(bool showActivity)
{
    mShowActivity = showActivity;
    // The member is tested, not activityIndicator(), which would make an indicator just to remove
    // it.
    if (!showActivity && mActivityIndicator)
        mActivityIndicator->removeFromSuperview();
}

void ImageViewWithUrlImage::setUrlOfImage(const std::string& urlOfImage)
{
    // An empty address is let through even when the view already has none, so it still clears a
    // picture set in another way.
    if (!mUrlOfImage.empty() && urlOfImage == mUrlOfImage)
        return;
    mUrlOfImage.clear();
    if (mShowActivity) {
        activityIndicator()->stopAnimating();
        mActivityIndicator->setHidden(true);
    }
    setImage(nullptr);
    // The old notice first: one running on the loader's thread finishes before its picture is dropped.
    mImageToken.reset();
    // A picture of the old address may already be queued for the main thread; with the name
    // cleared or replaced, its check fails and it is dropped.
    mObservedName.clear();
    {
        std::lock_guard lock(mMutex);
        mWaitingImage.reset();
    }

    mUrlOfImage = urlOfImage;
    if (mUrlOfImage.empty())
        return;
    if (observeAndLoad(mUrlOfImage, mImageToken, mObservedName, &ImageViewWithUrlImage::imageWasLoaded) && mShowActivity)
        startActivity();
}

void ImageViewWithUrlImage::setUrlOfHightlitedImage(const std::string& urlOfHightlitedImage)
{
    if (!mUrlOfHightlitedImage.empty())
        setImage(nullptr);
    // Unlike setUrlOfImage(), there is no test for the same address: setting it again observes and
    // asks for it afresh.
    mHighlightedImageToken.reset();
    mHighlightedObservedName.clear();
    setHighlightedImage(nullptr);
    mUrlOfHightlitedImage = urlOfHightlitedImage;
    if (!mUrlOfHightlitedImage.empty())
        observeAndLoad(mUrlOfHightlitedImage, mHighlightedImageToken, mHighlightedObservedName,
                       &ImageViewWithUrlImage::highlightedImageWasLoaded);
}

// The observer goes in before the download is queued, so a notice that comes at once is not missed.
bool ImageViewWithUrlImage::observeAndLoad(const std::string& url, foundation::ObserverTokenRef& token,
                                           std::string& observedName,
                                           void (ImageViewWithUrlImage::*handler)(const foundation::Notification&))
{
    // The constructor is too early for this, as no shared_ptr owns the view there yet. It is set
    // before the first observer exists and not written again, so handlers on the loader's thread
    // can read it.
    if (mWeakSelf.expired())
        mWeakSelf = std::static_pointer_cast<ImageViewWithUrlImage>(sharedView());
    std::string fileName = md5(url).value_or("");
    if (!mSubFolder.empty())
        fileName = mSubFolder + "/" + fileName;
    // The notice is named after the file, sub-folder included, so the name passed to the observer
    // and the file name passed to the loader must come from the same string.
    observedName = MyEventsNotificationFileName + fileName;
    token = foundation::NotificationCenter::defaultCenter().addObserver(
        observedName, nullptr, [this, handler](const foundation::Notification& notice) { (this->*handler)(notice); });
    return ImageLoader::sharedImageLoader().loadImageFromUrl(url, fileName, mMask);
}

void ImageViewWithUrlImage::imageWasLoaded(const foundation::Notification& notification)
{
    auto picture = ImageDownloadOperation::imageOfNotification(notification);
    // The type is atomic because it is read here, on the loader's thread, while the main thread
    // may set it.
    if (mPresentationType.load() == 0) {
        // Shown only if the view still waits for this notice: it may have moved on meanwhile.
        foundation::dispatchMain([weak = mWeakSelf, picture, name = notification.name] {
            auto view = weak.lock();
            if (!view || view->mObservedName != name)
                return;
            view->presentLoadedImage(picture);
            view->tellDelegate();
        });
        return;
    }
    std::lock_guard lock(mMutex);
    // A newer picture replaces one still waiting. If A and then B arrive before the timer fires,
    // the second call returns at the flag and the one display shows B.
    mWaitingImage = std::move(picture);
    if (mDisplayPending)
        return;
    mDisplayPending = true;
    // A timer of the default mode waits while the loop tracks a drag, as the system's block does.
    foundation::dispatchMain([weak = mWeakSelf] {
        foundation::RunLoop::main().scheduleTimer(0, 0, [weak](foundation::Timer&) {
            if (auto view = weak.lock())
                view->displayWaitingImage();
        }, foundation::RunLoopMode::Default);
    });
}

void ImageViewWithUrlImage::displayWaitingImage()
{
    std::shared_ptr<ui::Image> picture;
    {
        std::lock_guard lock(mMutex);
        // Picture and flag change under one lock: a notice that comes just after finds the flag
        // down and schedules its own display, so its picture is not left waiting.
        picture = std::move(mWaitingImage);
        mDisplayPending = false;
    }
    // The lock is released by now. A delegate may set a new address from its callback, and
    // setUrlOfImage() takes the same mutex, which would deadlock if it were still held.
    presentLoadedImage(std::move(picture));
    setNeedsDisplay();
    tellDelegate();
}

// The highlighted picture goes straight to the main thread whatever the presentation type, and
// neither stops the indicator nor tells the delegate.
void ImageViewWithUrlImage::highlightedImageWasLoaded(const foundation::Notification& notification)
{
    foundation::dispatchMain([weak = mWeakSelf, picture = ImageDownloadOperation::imageOfNotification(notification),
                              name = notification.name] {
        auto view = weak.lock();
        if (view && view->mHighlightedObservedName == name)
            view->setHighlightedImage(picture);
    });
}

void ImageViewWithUrlImage::tellDelegate()
{
    if (mDelegate)
        mDelegate->imageWasLoaded(*this);
}

void ImageViewWithUrlImage::presentLoadedImage(std::shared_ptr<ui::Image> image)
{
    setImage(std::move(image));
    if (mActivityIndicator) {
        mActivityIndicator->stopAnimating();
        mActivityIndicator->setHidden(true);
    }
}

void ImageViewWithUrlImage::presentPlaceholder()
{
    setImage(nullptr);
}

void ImageViewWithUrlImage::startActivity()
{
    auto& indicator = activityIndicator();
    locateActivityView(*indicator);
    indicator->setHidden(false);
    indicator->startAnimating();
}

void ImageViewWithUrlImage::locateActivityView(ui::ActivityIndicatorView& indicator)
{
    ui::Size size = indicator.frame().size;
    // Half of the space left over goes on each side: a 20 × 20 indicator in a 100 × 80 view lands
    // at (40, 30). It is worked out at each start, so a view resized since the last one is centred
    // anew.
    indicator.setFrame({(frame().size.width - size.width) * 0.5, (frame().size.height - size.height) * 0.5,
                        size.width, size.height});
    if (indicator.superview() != this)
        addSubview(std::static_pointer_cast<ui::ActivityIndicatorView>(indicator.sharedView()));
}
