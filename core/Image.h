#pragma once
// A view that shows one picture from the web: taken from the store's picture files when they have
// it (StorageManager::isImageExist / getImage), else downloaded once and stored there. It fits
// itself to the picture's shape (resize), and without a picture it shows a message ("image.nodata",
// or "image.noconnection" once a download was tried) with, optionally, a dotted frame. Its
// delegate (held weakly: whoever set it keeps it) hears when the load has ended. Main thread only; the download calls
// back on the main run loop, and cancel() or freeing the view stops it with no callback.

#include "core/ImageDelegate.h"
#include "core/ImageLoaderManagerDelegate.h"
#include "platform/foundation/URLConnection.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

class Image : public ui::View, public ImageLoaderManagerDelegate, private foundation::URLConnectionDelegate {
public:
    // The two ways of setImageUrl: with the dotted frame, or fitted whole and centred.
    struct WithBound {
        bool value;
    };
    struct WithFitAndCenter {
        bool value;
    };

    explicit Image(ui::Rect frame = {});
    ~Image() override;

    void setImageUrl(const std::string& url, WithBound bound);
    void setImageUrl(const std::string& url, WithFitAndCenter fitAndCenter);
    // Loads the address: nothing when it is shown already after a download.
    void setUrl(const std::string& url);
    // Shows the picture (or none) in a new image view filling the view; records its size in `own`.
    void setImage(std::shared_ptr<ui::Image> image);
    // Lays out the picture, or the no-picture message, and fades the picture in.
    void showImage() override;
    // Fits the view to the picture's shape within the rectangle.
    void resize(ui::Rect rect);
    // The end of a load: shows the picture (or none), then tells the delegate.
    void notifyManager(std::shared_ptr<ui::Image> image);
    // Stops a download under way; no callback follows.
    void cancel();
    void animFinish(bool finished);
    // The shown picture scaled to cover `size`, centred and cut to it; nullptr without a picture.
    std::shared_ptr<ui::Image> imageByScalingAndCroppingForSize(ui::Size size) const;

    std::shared_ptr<ImageDelegate> delegate() const { return mDelegate.lock(); }
    void setDelegate(std::shared_ptr<ImageDelegate> delegate) { mDelegate = std::move(delegate); }
    bool isLoaded() const { return mIsLoaded; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return mImageView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& mLoading() const { return mLoadingIndicator; }
    const std::shared_ptr<ui::Label>& mUnavailable() const { return mUnavailableLabel; }
    ui::Size own() const { return mOwn; }
    const std::string& imageName() const { return mImageName; }
    int isError() const { return mIsError; }
    bool isFitAndCenter() const { return mIsFitAndCenter; }
    bool mBound() const { return mHasBound; }

private:
    void didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response) override;
    void didReceiveData(foundation::URLConnection&, const foundation::Bytes& data) override;
    void didFailWithError(foundation::URLConnection&, const foundation::Error& error) override;
    void didFinishLoading(foundation::URLConnection&) override;

    void startLoadingIndicator();
    void showUnavailable();
    void addDottedFrame();
    // Keeps the shown picture in the store unless a file is there already.
    void storeShownImage();

    ui::Size mOwn;
    std::shared_ptr<ui::ImageView> mImageView;
    std::string mImageName;
    std::shared_ptr<ui::ActivityIndicatorView> mLoadingIndicator;
    std::shared_ptr<ui::Label> mUnavailableLabel;
    bool mHasBound = false;
    std::shared_ptr<ui::ImageView> mLeft, mRight, mTop, mBottom;
    bool mIsFitAndCenter = false;
    std::weak_ptr<ImageDelegate> mDelegate; // a manager that owns its images must not be owned back
    bool mIsLoaded = false;
    int mIsError = 0;
    std::unique_ptr<foundation::URLConnection> mConnection;
    foundation::Bytes mReceivedData;
};
