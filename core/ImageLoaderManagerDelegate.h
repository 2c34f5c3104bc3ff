#pragma once
// Told after one of a screen's pictures has been shown (by its ImageLoaderManager); an Image lays
// itself out through it too. Main thread.

class ImageLoaderManagerDelegate {
public:
    virtual ~ImageLoaderManagerDelegate() = default;
    virtual void showImage() = 0;
};
