/*
 * Draws two small row signs in code on the same 26 by 26 canvas, so their sizes match.
 */
#include "transport/TripSigns.h"

#include "core/CustomColor.h"
#include "platform/ui/GraphicsContext.h"

std::shared_ptr<ui::Image> TripSigns::transfer()
{
    return ui::Image::drawn({26, 26}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        // Each arrow is a shaft with a single barb, the upper pointing right and the lower left.
        c.strokeLine({4, 9}, {20, 9});
        c.strokeLine({16, 5}, {20, 9});
        c.strokeLine({22, 17}, {6, 17});
        c.strokeLine({10, 13}, {6, 17});
    });
}

std::shared_ptr<ui::Image> TripSigns::alert()
{
    return ui::Image::drawn({26, 26}, 2, [](ui::GraphicsContext& c) {
        const ui::Color amber = ui::Color::rgb255(240, 180, 40);
        c.setStrokeColor(amber);
        c.setLineWidth(2);
        c.strokeEllipse({3, 3, 20, 20});
        c.setFillColor(amber);
        // Bar and dot share x 12 to 14, forming an exclamation mark.
        c.fillRect({12, 7, 2, 9});
        c.fillRect({12, 18, 2, 2});
    });
}
