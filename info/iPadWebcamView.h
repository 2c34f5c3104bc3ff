#pragma once
// The tablet's webcam panel, laid over the flight screen by its webcam button: the airport
// webcam's latest picture with the local time it arrived, fetched again every 15 s until the panel
// is closed, or a no-picture text when none could be had. Main thread only. Made from the
// interface file "iPadWebcamView"; owned by the view it lies on, it stops its picture loop, fades
// out and removes itself when closed.

#include "core/CustomPopOverView.h"
#include "info/WebcamRequest.h"
#include "info/WebcamRequestDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>

class iPadWebcamView : public CustomPopOverView, public WebcamRequestDelegate {
public:
    static constexpr double FadeDuration = 0.4;
    // The gap between the title and the time, centred together.
    static constexpr double TitleGap = 5;

    explicit iPadWebcamView(ui::Rect frame = {});
    ~iPadWebcamView() override;

    // After the panel's own set-up: the texts, the picture loop (or the failure display without a
    // network), a fade in, the awake notice and the usage event.
    void awakeFromNib();
    // Stops the loop, fades out, then leaves its superview.
    void buttonClosePressed();
    // Back from sleep: the loop again, or the failure display without a network.
    void awakeFromSleep();

    void webcamRequest(WebcamRequest* request, const foundation::Bytes& updateImageData,
                       const std::string& forTimeString) override;
    void webcamFailed(WebcamRequest* request) override;

    const WebcamRequestRef& request() const { return mRequest; }
    // The last attempt failed.
    bool error() const { return mError; }

    // Outlets.
    std::shared_ptr<ui::ImageView> viewImage;
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> labelTime;
    std::shared_ptr<ui::Label> labelError;
    std::shared_ptr<ui::ActivityIndicatorView> indicatorLoad;

private:
    void centreTitleAndTime();
    void startLoop();

    WebcamRequestRef mRequest;
    bool mError = false;
    foundation::ObserverTokenRef mAwakeToken;
};

// The builder of the interface file "iPadWebcamView" (see iPadWebcamViewNib.cpp).
void registeriPadWebcamViewNib();
