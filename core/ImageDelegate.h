#pragma once
// What an Image view tells the object that waits for it (an ImageLoaderManager, usually), on the
// main thread.

class Image;

class ImageDelegate {
public:
    virtual ~ImageDelegate() = default;
    // The load ended, with a picture or without.
    virtual void imageDidLoad(Image& image) = 0;
    // The show animation ended.
    virtual void imageDidFinishAnim() = 0;
};
