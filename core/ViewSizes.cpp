/*
 * Reads and changes single measures of a view's frame. The setters go through changeFrame, while
 * the getters even out negative sizes.
 */
#include "core/ViewSizes.h"

#include <algorithm>
#include <cmath>

namespace {

// Edits a copy of the frame and sets it back whole, so the view sees one setFrame call per change
// and the untouched measures keep their values.
template<typename Change>
void changeFrame(ui::View& view, Change change)
{
    ui::Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

} // namespace

void setOrigin(ui::View& view, ui::Point origin)
{
    changeFrame(view, [&](ui::Rect& f) { f.origin = origin; });
}

void setSize(ui::View& view, ui::Size size)
{
    changeFrame(view, [&](ui::Rect& f) { f.size = size; });
}

void setX(ui::View& view, double x)
{
    changeFrame(view, [&](ui::Rect& f) { f.origin.x = x; });
}

void setY(ui::View& view, double y)
{
    changeFrame(view, [&](ui::Rect& f) { f.origin.y = y; });
}

void setWidth(ui::View& view, double width)
{
    changeFrame(view, [&](ui::Rect& f) { f.size.width = width; });
}

void setHeight(ui::View& view, double height)
{
    changeFrame(view, [&](ui::Rect& f) { f.size.height = height; });
}

double x(const ui::View& view) { return view.frame().x(); }
double y(const ui::View& view) { return view.frame().y(); }
double width(const ui::View& view) { return std::abs(view.frame().width()); }
double height(const ui::View& view) { return std::abs(view.frame().height()); }

// With a negative width the origin is the right edge: x 100 and width -40 span 60 to 100, and the
// result is 100.
double maxX(const ui::View& view)
{
    ui::Rect f = view.frame();
    return std::max(f.x(), f.x() + f.width());
}

double maxY(const ui::View& view)
{
    ui::Rect f = view.frame();
    return std::max(f.y(), f.y() + f.height());
}
