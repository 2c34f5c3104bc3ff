#pragma once
// The owner of a LoopRequest, as the poller sees it. Only a queue-time poller calls these (main
// thread); a boarding poller works out its flag and delivers it to no one. The poller does not own
// its delegate: a delegate cancels its poller before it goes away.

class LoopRequestDelegate {
public:
    virtual ~LoopRequestDelegate() = default;
    // The security queue's waiting time in minutes; -1 when the measuring point gave no time.
    virtual void showWaitTimeAlert(long minutes) {}
    // The queue feed failed; called at most once every 590 s.
    virtual void setWaitTimeAlertToUnknown() {}
};
