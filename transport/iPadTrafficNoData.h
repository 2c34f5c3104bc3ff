#pragma once
// What the tablet travel view tells the to-and-from hub: whether its no-data text is shown
// (true) or its tables are (false). Called on the main thread.

class iPadTrafficNoData {
public:
    virtual ~iPadTrafficNoData() = default;
    virtual void noData(bool shown) = 0;
};
