#pragma once
// Pictures made from a colour, for backgrounds that take a picture.

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <memory>

// A picture of 2 by 2 pixels filled with the colour.
std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color);
