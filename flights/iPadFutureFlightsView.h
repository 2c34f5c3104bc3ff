#pragma once
// The tablet's future-flight panel: number and date fields, a date area with its picker, the
// direction switch (0 from the home airport, 1 to it) and the add button, laid over the screen
// like every tablet panel. Main thread only; made from the interface file "iPadFutureFlightsView"
// and owned by the view it is added to.

#include "core/CustomPopOverView.h"

class iPadFutureFlightsView : public CustomPopOverView {
public:
    explicit iPadFutureFlightsView(ui::Rect frame = {});
};
