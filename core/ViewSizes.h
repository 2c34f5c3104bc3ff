#pragma once
// Short reads and writes of one measure of a view's frame, in its superview's coordinates; nearly
// every screen lays out its views with them. Each setter keeps the rest of the frame.
// Main thread only, as the views.

#include "platform/ui/View.h"

void setOrigin(ui::View& view, ui::Point origin);
void setSize(ui::View& view, ui::Size size);
void setX(ui::View& view, double x);
void setY(ui::View& view, double y);
void setWidth(ui::View& view, double width);
void setHeight(ui::View& view, double height);

double x(const ui::View& view);
double y(const ui::View& view);
// Width and height are positive even for a frame stored with a negative size, and the right and
// bottom edges are those of that positive frame.
double width(const ui::View& view);
double height(const ui::View& view);
double maxX(const ui::View& view);
double maxY(const ui::View& view);
