#pragma once
// Operations on a picture: scaling, masking, cropping, combining two pictures, the alpha channel
// and a vertical mirror. Each gives a new picture and leaves its input as it was. Any thread.
//
// A mask works as the platform's image masks do: where the mask is black the picture shows, where it
// is white the picture is cut away, and grey lets it through in part. The mask is stretched to the
// picture's pixel size first.

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <memory>

// The picture drawn into a new transparent canvas of `size` points at the screen's scale.
std::shared_ptr<ui::Image> imageScaledToSize(const ui::Image& image, ui::Size size);
// The picture masked by `mask`, stretched smoothly; the result at the picture's scale.
std::shared_ptr<ui::Image> imageWithMaskImageRef(const ui::Image& image, const ui::Image& mask);
// The same with the mask stretched without smoothing.
std::shared_ptr<ui::Image> imageWithMask(const ui::Image& image, const ui::Image& mask);
// The part inside `rect`, given in points and multiplied by the picture's scale when that is above 1;
// scale and pixel format kept.
std::shared_ptr<ui::Image> imageCroppedWithRect(const ui::Image& image, ui::Rect rect);
// The same, the result taking `scale`.
std::shared_ptr<ui::Image> imageCroppedWithRect(const ui::Image& image, ui::Rect rect, double scale);
// A canvas as wide and as tall as the larger of the two, at the larger of their scales: the picture
// at the origin, `added` over it at `point`.
std::shared_ptr<ui::Image> imageByAddingImage(const ui::Image& image, const ui::Image& added, ui::Point point);
std::shared_ptr<ui::Image> imageByAddingImage(const ui::Image& image, const ui::Image& added);
// `added` centred on the picture, its offsets rounded down.
std::shared_ptr<ui::Image> imageByAddingImageAtCenter(const ui::Image& image, const ui::Image& added);
bool hasAlpha(const ui::Image& image);
// The picture itself when it has an alpha channel, else a copy that has one.
std::shared_ptr<ui::Image> imageWithAlpha(const std::shared_ptr<ui::Image>& image);
// A copy mirrored top to bottom, same scale.
std::shared_ptr<ui::Image> flipImageVerically(const ui::Image& image);
