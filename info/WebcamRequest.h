#pragma once
// Fetches the airport webcam's still picture for a delegate: one picture when made (when the
// network is there), then, after start(), one every 15 s until cancel(). Only a status 200 reply
// whose body decodes as a picture counts; another status ends the running chain of passes until
// the next start(), a failed load or an unreadable body only misses that pass.
// Main thread only; make it with create() and keep the shared pointer; the scheduled pass and the
// load hold it weakly, so freeing it stops everything and reports nothing.

#include "core/ConnectionRequest.h"
#include "info/WebcamRequestDelegate.h"
#include "platform/foundation/RunLoop.h"

#include <memory>
#include <string>

class WebcamRequest : public ConnectionRequest {
public:
    static constexpr const char* PicturePath = "/internalservice-1.0/webcams/QXA/0";
    static constexpr double LoopInterval = 15.0;
    static constexpr const char* TimePattern = "HH:mm";

    // Loads one picture at once when the network is reachable (no pass scheduled); otherwise tells
    // the delegate of the failure at once, from inside this call.
    static std::shared_ptr<WebcamRequest> create(WebcamRequestDelegate* delegate);
    ~WebcamRequest() override;

    // Runs a pass now and every 15 s after it: one chain, however often it is called (a pass
    // already waiting is withdrawn first). It also clears the stop a non-200 reply caused.
    void start();
    // Stops the chain; a load in progress is dropped and reports nothing. The delegate stays.
    void cancel();
    // One pass: loads unless a load still runs, and schedules the next pass unless it is the
    // request's very first.
    void loopRequest();

    // "<operator services host>/internalservice-1.0/webcams/QXA/0?rand=<seconds since 1970>";
    // empty when the host is not configured.
    static std::string pictureURL();

    bool isCanceled() const { return canceled; }
    bool hasError() const { return isError; }
    // Whether a next pass is waiting.
    bool isPassScheduled() const;
    WebcamRequestDelegate* delegate() const { return mDelegate; }

private:
    explicit WebcamRequest(WebcamRequestDelegate* delegate);

    void statusRefused(int statusCode) override;
    void loadFinished(foundation::Bytes body, bool statusOk) override;
    void loadFailed(const foundation::Error& error) override;

    void load();
    void schedulePass();
    void withdrawPass();
    void fail();

    WebcamRequestDelegate* mDelegate;
    foundation::TimerRef mNextPass;
    bool isError = false;
    bool firstStart = true;
    bool canceled = false;
};
using WebcamRequestRef = std::shared_ptr<WebcamRequest>;
