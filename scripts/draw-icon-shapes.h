/*
 * Paints icons with cairo by building a path and then stroking or filling it in the caller's
 * current colour. Y grows downwards, and most shapes mirror about x = 16. Nothing here saves or
 * restores the cairo state, so a changed line width or transform stays in force for whatever the
 * caller draws next.
 */
#pragma once
// The icon shapes the phone's home tiles, the tablet's side menu and the train and bus screens share,
// each in a 32-point square; the caller sets the colour and line width. For the picture drawing
// tools only.

#include "draw-images.h"

namespace shapes {

using namespace drawing;

// An airliner seen from above, nose up, in a 32-point square.
inline void airplane(cairo_t* cr)
{
    // The body is centred on x = 16 (14.4 + 3.2 / 2), and its radius is half its width, which
    // rounds both ends.
    roundedRect(cr, 14.4, 2.5, 3.2, 25.5, 1.6);
    cairo_fill(cr);
    // Wings, then tailplane: each point at x has a partner at 32 - x, so move both together to
    // keep the aircraft even.
    polygon(cr, {16, 10.5, 29.5, 18, 29.5, 20.5, 16, 16.5, 2.5, 20.5, 2.5, 18});
    cairo_fill(cr);
    polygon(cr, {16, 23, 22, 27, 22, 28.8, 16, 27.2, 10, 28.8, 10, 27});
    cairo_fill(cr);
}

inline void flights(cairo_t* cr)
{
    // Cairo applies the last transform first: the centre moves to the origin, turns and moves
    // back. A positive angle turns clockwise here, so the nose goes from (16, 2.5) to about (25.5,
    // 6.5), pointing up and right.
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, M_PI / 4);
    cairo_translate(cr, -16, -16);
    airplane(cr);
}

// A train seen from the front, on its rails.
inline void train(cairo_t* cr)
{
    roundedRect(cr, 8, 3.5, 16, 19.5, 4.5);
    cairo_stroke(cr);
    roundedRect(cr, 11, 7, 10, 6, 1.5);
    cairo_fill(cr);
    cairo_arc(cr, 12.3, 18, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 19.7, 18, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    // The rails start at the body's lower edge, 3.5 + 19.5 = 23, and spread outwards.
    line(cr, 11.5, 23, 8, 28.5);
    line(cr, 20.5, 23, 24, 28.5);
    line(cr, 10, 26.5, 22, 26.5);
}

// A bus seen from the front, with its mirrors.
inline void bus(cairo_t* cr)
{
    roundedRect(cr, 7, 3.5, 18, 21, 3.5);
    cairo_stroke(cr);
    roundedRect(cr, 10, 7, 12, 8, 1.5);
    cairo_fill(cr);
    cairo_arc(cr, 11.3, 19.5, 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 20.7, 19.5, 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // The wheels hang from the body's lower edge, 3.5 + 21 = 24.5, so they must move with it.
    roundedRect(cr, 9, 24.5, 3.5, 4, 1);
    cairo_fill(cr);
    roundedRect(cr, 19.5, 24.5, 3.5, 4, 1);
    cairo_fill(cr);
    line(cr, 4.5, 8, 4.5, 12);
    line(cr, 27.5, 8, 27.5, 12);
}

inline void restaurants(cairo_t* cr)
{
    cairo_move_to(cr, 7.5, 4.5);
    cairo_line_to(cr, 7.5, 10.5);
    // The curve doesn't reach its control points at y = 14: it bottoms out near 13.1 at x = 11,
    // where the fork's handle crosses it.
    cairo_curve_to(cr, 7.5, 14, 14.5, 14, 14.5, 10.5);
    cairo_line_to(cr, 14.5, 4.5);
    cairo_stroke(cr);
    line(cr, 11, 4.5, 11, 27.5);
    cairo_move_to(cr, 21.5, 4);
    cairo_curve_to(cr, 26.5, 6, 26.5, 15, 21.5, 17);
    cairo_close_path(cr);
    // Preserving the path lets the stroke follow the same outline, which thickens the blade; a
    // plain fill would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    line(cr, 21.5, 4, 21.5, 27.5);
}

inline void shops(cairo_t* cr)
{
    polygon(cr, {6, 11, 26, 11, 24.5, 27.5, 7.5, 27.5});
    cairo_stroke(cr);
    // From pi to 2 pi the arc passes over the top, because y points down: (11, 11), (16, 6), (21,
    // 11).
    cairo_arc(cr, 16, 11, 5, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 11.5, 15, 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 20.5, 15, 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

inline void promotion(cairo_t* cr)
{
    polygon(cr, {4.5, 16.5, 15.5, 5.5, 26.5, 5.5, 26.5, 16.5, 15.5, 27.5});
    cairo_stroke(cr);
    cairo_arc(cr, 21, 11, 2, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The tag and its hole are already stroked at the caller's width; the percent sign's slash is
    // thinner.
    cairo_set_line_width(cr, 1.8);
    line(cr, 12.5, 20.5, 18.5, 14.5);
    cairo_arc(cr, 12.8, 15.2, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 18.2, 19.8, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

inline void messages(cairo_t* cr)
{
    roundedRect(cr, 4, 5.5, 24, 16.5, 4.5);
    cairo_stroke(cr);
    // The tail starts at 21.5, half a point above the bubble's lower edge at 22, so no gap shows
    // between them.
    polygon(cr, {10, 21.5, 9, 28, 16.5, 21.5});
    cairo_fill(cr);
    line(cr, 9.5, 11.5, 22.5, 11.5);
    line(cr, 9.5, 16, 18.5, 16);
}

inline void map(cairo_t* cr)
{
    polygon(cr, {3.5, 8, 11, 5, 21, 9, 28.5, 6, 28.5, 24, 21, 27, 11, 23, 3.5, 26});
    cairo_stroke(cr);
    // The folds join outline corners, so moving a corner at x = 11 or 21 means moving its fold as
    // well.
    line(cr, 11, 5, 11, 23);
    line(cr, 21, 9, 21, 27);
}

inline void mallpaper(cairo_t* cr)
{
    roundedRect(cr, 7, 3.5, 18, 25, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 10, 7, 12, 4.5, 1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.8);
    line(cr, 10.5, 15.5, 21.5, 15.5);
    line(cr, 10.5, 19.5, 21.5, 19.5);
    line(cr, 10.5, 23.5, 17.5, 23.5);
}

inline void dawnpass(cairo_t* cr)
{
    line(cr, 3.5, 21.5, 28.5, 21.5);
    cairo_arc(cr, 16, 21.5, 6, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    // Five rays, 35 degrees apart and even about 270, which is straight up. They run from radius 9
    // to 12, clear of the sun's radius of 6: the middle one goes from (16, 12.5) to (16, 9.5).
    for (double degrees : {200.0, 235.0, 270.0, 305.0, 340.0}) {
        double a = degrees * M_PI / 180;
        line(cr, 16 + 9 * std::cos(a), 21.5 + 9 * std::sin(a), 16 + 12 * std::cos(a), 21.5 + 12 * std::sin(a));
    }
    line(cr, 9, 26, 23, 26);
}

} // namespace shapes
