#pragma once
// Groups the Image views of one screen: it becomes the delegate of each image it is given (unless
// the image has one), lets each picture show itself when its load ends, and then tells the screen
// (mDelegate, not kept). The manager keeps its images until reset() or its end; an image holds its
// delegate only weakly, so the screen that keeps the manager decides how long both live. Main thread only; made with std::make_shared.

#include "core/Image.h"
#include "core/ImageDelegate.h"
#include "core/ImageLoaderManagerDelegate.h"

#include <cstddef>
#include <memory>
#include <vector>

class ImageLoaderManager : public ImageDelegate, public std::enable_shared_from_this<ImageLoaderManager> {
public:
    ImageLoaderManager() = default;

    void addImage(const std::shared_ptr<Image>& image);
    // As addImage, at the front.
    void insertImage(const std::shared_ptr<Image>& image);
    // For a position of 0 or more: pads the list with empty places up to it and puts the image
    // there only when that place is empty.
    void insertImage(const std::shared_ptr<Image>& image, int position);
    // The image at the index; nullptr for an empty place or an index outside the list.
    std::shared_ptr<Image> getImage(std::size_t index) const;
    void deleteImageAtIndex(std::size_t index);

    void imageDidLoad(Image& image) override;
    void imageDidFinishAnim() override {}

    // Stops every image's download; no image reports afterwards.
    void cancel();
    // cancel(), then lets go of every image (and they of the manager).
    void reset();

    ImageLoaderManagerDelegate* mDelegate() const { return mManagerDelegate; }
    void setMDelegate(ImageLoaderManagerDelegate* delegate) { mManagerDelegate = delegate; }
    const std::vector<std::shared_ptr<Image>>& images() const { return mImages; }
    int position() const { return mPosition; }

private:
    void adopt(const std::shared_ptr<Image>& image);

    std::vector<std::shared_ptr<Image>> mImages; // nullptr marks an empty place
    int mPosition = 0;
    ImageLoaderManagerDelegate* mManagerDelegate = nullptr;
};
