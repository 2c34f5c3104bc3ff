#include "flights/iPadFutureFlightsView.h"

iPadFutureFlightsView::iPadFutureFlightsView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}
