#pragma once
// An image view that shows the picture of a web address: it asks ImageLoader to fetch the address
// once into the download cache (a stored file answers without any request), spins a grey indicator
// meanwhile, and shows what the download notice brings. With presentationType 0 (the default) each
// picture shows as it comes; with any other type the displays coalesce into one of the latest
// picture, and wait while the main run loop is not in its default mode (a list being dragged).
// Main thread only, except imageWasLoaded(), which the download notice calls on the loader's
// thread. Made with std::make_shared, as every view is; it stops observing when freed, and a
// download whose view has gone still stores its file.

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class ImageViewWithUrlImage;

// Not owned by the view; its owner clears it (setDelegate(nullptr)) before going away.
class ImageViewWithUrlImageDelegate {
public:
    virtual ~ImageViewWithUrlImageDelegate() = default;
    // On the main thread after each display of a downloaded picture (or of none).
    virtual void imageWasLoaded(ImageViewWithUrlImage& view) = 0;
};

class ImageViewWithUrlImage : public ui::ImageView {
public:
    explicit ImageViewWithUrlImage(ui::Rect frame = {});
    ~ImageViewWithUrlImage() override;

    const std::string& urlOfImage() const { return mUrlOfImage; }
    // Shows the picture of the address; the same address again does nothing, an empty one leaves
    // the view empty.
    void setUrlOfImage(const std::string& urlOfImage);
    const std::string& urlOfHightlitedImage() const { return mUrlOfHightlitedImage; }
    // The highlighted picture from that address, fetched the same way.
    void setUrlOfHightlitedImage(const std::string& urlOfHightlitedImage);

    ImageViewWithUrlImageDelegate* delegate() const { return mDelegate; }
    void setDelegate(ImageViewWithUrlImageDelegate* delegate) { mDelegate = delegate; }

    // Made on first need.
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator();
    bool showActivity() const { return mShowActivity; }
    // false also takes the indicator off the view.
    void setShowActivity(bool showActivity);
    int presentationType() const { return mPresentationType.load(); }
    void setPresentationType(int type) { mPresentationType.store(type); }

    // The download notice of the address shown (on the loader queue's thread).
    void imageWasLoaded(const foundation::Notification& notification);
    // Shows the picture (nullptr clears it) and stops and hides the indicator.
    void presentLoadedImage(std::shared_ptr<ui::Image> image);
    void presentPlaceholder();
    // Adds the indicator to the view, centred.
    void locateActivityView(ui::ActivityIndicatorView& indicator);

private:
    // Observes the download notice of `url` and queues its download; false when none was queued.
    bool observeAndLoad(const std::string& url, foundation::ObserverTokenRef& token, std::string& observedName,
                        void (ImageViewWithUrlImage::*handler)(const foundation::Notification&));
    void highlightedImageWasLoaded(const foundation::Notification& notification);
    // The coalesced display of the picture waiting for it (main thread, default mode).
    void displayWaitingImage();
    void tellDelegate();
    void startActivity();

    std::string mUrlOfImage;
    std::string mUrlOfHightlitedImage;
    ImageViewWithUrlImageDelegate* mDelegate = nullptr;
    std::shared_ptr<ui::ActivityIndicatorView> mActivityIndicator;
    bool mShowActivity = true;
    std::atomic<int> mPresentationType{0};
    // The view itself, for work handed to the main thread that must not keep it alive.
    std::weak_ptr<ImageViewWithUrlImage> mWeakSelf;
    std::shared_ptr<ui::Image> mMask;  // never set by the system
    std::string mSubFolder;            // never set by the system
    std::string mObservedName;         // main thread
    std::string mHighlightedObservedName;

    std::mutex mMutex; // guards the two below, written from the loader's thread
    std::shared_ptr<ui::Image> mWaitingImage;
    bool mDisplayPending = false;

    // Last, so they go first: a notice running on another thread finishes before the rest dies.
    foundation::ObserverTokenRef mImageToken;
    foundation::ObserverTokenRef mHighlightedImageToken;
};
