/*
 * Keeps an ordered list of images, takes the delegate role for those that have none, and passes
 * the end of a load on to the screen. Empty places can occur in the list, so the loops test each
 * entry before using it.
 */
#include "core/ImageLoaderManager.h"

void ImageLoaderManager::adopt(const std::shared_ptr<Image>& image)
{
    // shared_from_this needs a manager already owned by a shared_ptr; otherwise it throws.
    if (!image->delegate())
        image->setDelegate(shared_from_this());
}

void ImageLoaderManager::addImage(const std::shared_ptr<Image>& image)
{
    adopt(image);
    mImages.push_back(image);
}

void ImageLoaderManager::insertImage(const std::shared_ptr<Image>& image)
{
    adopt(image);
    mImages.insert(mImages.begin(), image);
}

void ImageLoaderManager::insertImage(const std::shared_ptr<Image>& image, int position)
{
    if (position < 0)
        return;
    auto index = std::size_t(position);
    // Position 3 in a list of one gives four places, with 1 and 2 left empty.
    if (mImages.size() <= index)
        mImages.resize(index + 1);
    // Tested before adopt, so a refused image gets no delegate from here.
    if (mImages[index])
        return;
    adopt(image);
    mImages[index] = image;
}

std::shared_ptr<Image> ImageLoaderManager::getImage(std::size_t index) const
{
    return index < mImages.size() ? mImages[index] : nullptr;
}

void ImageLoaderManager::deleteImageAtIndex(std::size_t index)
{
    // Later images move down by one index.
    if (index < mImages.size())
        mImages.erase(mImages.begin() + std::ptrdiff_t(index));
}

void ImageLoaderManager::imageDidLoad(Image& image)
{
    // The picture is shown first, so the screen is told about a view already updated.
    image.showImage();
    if (mManagerDelegate)
        mManagerDelegate->showImage();
}

void ImageLoaderManager::cancel()
{
    for (const auto& image : mImages) {
        if (image)
            image->cancel();
    }
}

void ImageLoaderManager::reset()
{
    cancel();
    for (const auto& image : mImages) {
        if (image)
            image->setDelegate(nullptr);
    }
    mImages.clear();
    mPosition = 0;
}
