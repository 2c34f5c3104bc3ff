#pragma once
// What a tablet switch tells its owner: the selection changed (also when set from code, and also
// to the same index). Called on the main thread.

class iPadSwitch;

class iPadSwitchDelegate {
public:
    virtual ~iPadSwitchDelegate() = default;
    virtual void switchChanged(iPadSwitch* sender) = 0;
};
