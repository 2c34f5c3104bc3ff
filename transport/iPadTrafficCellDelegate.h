#pragma once
// What a row of the tablet travel view tells the view: one of its buttons was tapped. Called on
// the main thread.

class iPadTrafficCellDelegate {
public:
    virtual ~iPadTrafficCellDelegate() = default;
    // `index` the row, `fromQXA` the row lies in the from-the-airport table, `clicked` true for the
    // deviation button and false for the transfer button.
    virtual void trafficCellWithIndex(int index, bool fromQXA, bool clicked) = 0;
};
