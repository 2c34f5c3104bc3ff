#pragma once
// What a tracked-flight row tells the list that owns it: the edit flag of its last build, at every
// layout pass. Main thread only; the row does not own its delegate.

class MyFlightsCellDelegate {
public:
    virtual ~MyFlightsCellDelegate() = default;
    virtual void setEditSelected(bool editSelected) = 0;
};
