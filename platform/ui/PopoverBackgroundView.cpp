/*
 * Draws a popover's frame as a filled box with a triangle on the side the arrow points to. The
 * base class is see-through and stores the arrow's direction and offset; the platform subclass
 * asks for a redraw when either is set and works out its shape from them in draw(). platform()
 * packs that subclass's sizes and maker for the popover controller.
 */
#include "platform/ui/PopoverBackgroundView.h"

#include "platform/ui/GraphicsContext.h"

#include <cairo.h>

namespace ui {

PopoverBackgroundView::PopoverBackgroundView(Rect frame)
    : View(frame)
{
    // The strip beside the arrow and the box's rounded corners belong to the view too, and what
    // lies behind must show through there.
    setBackgroundColor(Color::clearColor());
    setOpaque(false);
}

namespace {

// The platform's look: the box inset by the arrow's height on the arrow's side, and the arrow.
class PlatformPopoverBackgroundView : public PopoverBackgroundView {
public:
    using PopoverBackgroundView::PopoverBackgroundView;

    void setArrowDirection(unsigned direction) override
    {
        PopoverBackgroundView::setArrowDirection(direction);
        // The base setter only stores the value, and the arrow is drawn from it.
        setNeedsDisplay();
    }
    void setArrowOffset(double offset) override
    {
        PopoverBackgroundView::setArrowOffset(offset);
        setNeedsDisplay();
    }

    void draw(GraphicsContext& context) override
    {
        const double h = arrowHeight();
        const double half = arrowBase() / 2;
        // For a view 336 by 509 with the arrow up, the box starts at y 13 and is 496 high. The tip
        // is at y 0 and x 168 plus the offset, with a and b on the box's edge 13 points to either
        // side of it.
        Rect box = bounds();
        Point tip, a, b;
        switch (arrowDirection()) {
        case PopoverArrowDirectionUp:
            box = {box.x(), box.y() + h, box.width(), box.height() - h};
            tip = {box.midX() + arrowOffset(), box.minY() - h};
            a = {tip.x - half, box.minY()};
            b = {tip.x + half, box.minY()};
            break;
        case PopoverArrowDirectionDown:
            box = {box.x(), box.y(), box.width(), box.height() - h};
            tip = {box.midX() + arrowOffset(), box.maxY() + h};
            a = {tip.x - half, box.maxY()};
            b = {tip.x + half, box.maxY()};
            break;
        case PopoverArrowDirectionLeft:
            box = {box.x() + h, box.y(), box.width() - h, box.height()};
            tip = {box.minX() - h, box.midY() + arrowOffset()};
            a = {box.minX(), tip.y - half};
            b = {box.minX(), tip.y + half};
            break;
        case PopoverArrowDirectionRight:
            box = {box.x(), box.y(), box.width() - h, box.height()};
            tip = {box.maxX() + h, box.midY() + arrowOffset()};
            a = {box.maxX(), tip.y - half};
            b = {box.maxX(), tip.y + half};
            break;
        default:
            // Without one single direction the three points coincide, and the test below then
            // leaves the triangle out.
            tip = a = b = {};
            break;
        }
        const Color frame = Color::rgb255(20, 20, 20);
        context.setFillColor(frame);
        context.fillRect(box, 8);
        if (!(tip == a)) {
            cairo_t* cr = context.cairo();
            cairo_set_source_rgba(cr, frame.red(), frame.green(), frame.blue(), frame.alpha());
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
};

} // namespace

PopoverBackgroundViewClass PopoverBackgroundViewClass::platform()
{
    return of<PlatformPopoverBackgroundView>();
}

} // namespace ui
