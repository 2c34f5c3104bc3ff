// The home's webcam panel: it slides up over the box area with the overlay dimming the rest, shows
// the latest picture with the local time it arrived, and a drag down or the webcam button closes
// it. The picture loop runs only while the panel is open and the home is shown.

#include "app/HomeViewController.h"

#include "core/CustomColor.h"
#include "core/TextAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {

// The finger's slack before the panel follows it, and the release that closes the panel.
constexpr double DragSlack = 20;
// A quick flick closes the panel even when it is short: a release after 10 points at a velocity of
// 250 closes it, while the same 10 points at 100 let it slide back open.
constexpr double CloseVelocity = 200;

} // namespace

// Finds the panel by its tag on each call instead of keeping a pointer, and gives null while the
// view is not loaded, so callers have to test the result.
ui::View* HomeViewController::webcamPanel()
{
    return isViewLoaded() ? view()->viewWithTag(WebcamPanelTag) : nullptr;
}

ui::View* HomeViewController::webcamOverlay()
{
    return isViewLoaded() ? view()->viewWithTag(WebcamOverlayTag) : nullptr;
}

void HomeViewController::webcamClick()
{
    ui::View* panel = webcamPanel();
    ui::View* overlay = webcamOverlay();
    if (!panel || !overlay)
        return;
    bIsWebcam = !bIsWebcam;
    // The overlay is put at the far end of its fade first, because moveWebcamPanel animates it to
    // the final value: opening runs from 0 to WebcamOverlayAlpha, closing runs back.
    overlay->setAlpha(bIsWebcam ? 0 : WebcamOverlayAlpha);
    overlay->setHidden(false);
    moveWebcamPanel(bIsWebcam, WebcamSlideDuration, ui::AnimationCurve::EaseInOut, !mWebCamError);
    if (!bIsWebcam) {
        mWebcamRequest->cancel();
        return;
    }
    if (foundation::Reachability::isInternetReachable()) {
        mWebcamRequest->start();
        services::Analytics::logEvent("WEB_CAMERA_SCREEN_OPENED");
    } else {
        // Without a network no request is started; the failure path runs directly, so the panel
        // opens with the no-picture line and a dash for the time.
        webcamFailed(nullptr);
    }
}

// Both tagged views must exist, since the lookups are dereferenced at once; webcamClick tests them
// first. The animation block shares ownership of panel and overlay, which keeps them alive while
// it needs them. Closed, the panel's top lies on the view's bottom edge.
void HomeViewController::moveWebcamPanel(bool open, double duration, ui::AnimationCurve curve, bool stopIndicator)
{
    auto panel = view()->viewWithTag(WebcamPanelTag)->shared_from_this();
    auto overlay = view()->viewWithTag(WebcamOverlayTag)->shared_from_this();
    auto* indicator = dynamic_cast<ui::ActivityIndicatorView*>(panel->viewWithTag(WebcamIndicatorTag));
    const double height = view()->bounds().height();
    const double y = open ? height - WebcamPanelHeight : height;
    ui::Animation::animate(duration, 0, curve, [panel, overlay, indicator, y, open, stopIndicator] {
        const ui::Rect frame = panel->frame();
        panel->setFrame({frame.x(), y, frame.width(), frame.height()});
        overlay->setAlpha(open ? WebcamOverlayAlpha : 0);
        if (stopIndicator && indicator)
            indicator->stopAnimating();
    });
}

void HomeViewController::panWebcamViewHandler(ui::PanGestureRecognizer& recognizer)
{
    ui::View* panel = webcamPanel();
    ui::View* overlay = webcamOverlay();
    if (!panel || !overlay)
        return;
    const double height = view()->bounds().height();
    const double openY = height - WebcamPanelHeight;
    const double translation = recognizer.translationInView(panel).y;
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Changed:
        if (translation > DragSlack) {
            const ui::Rect frame = panel->frame();
            // Taking the slack off again avoids a jump when the drag begins to count: at a
            // translation of 21 the panel sits 1 point below its open place, at 50 it sits 30
            // below.
            panel->setFrame({frame.x(), std::max(openY, openY + translation) - DragSlack, frame.width(), frame.height()});
        }
        break;
    case ui::GestureRecognizerState::Ended:
    case ui::GestureRecognizerState::Cancelled:
    case ui::GestureRecognizerState::Failed: {
        const double velocity = recognizer.velocityInView(panel).y;
        const bool close = bIsWebcam && (translation > DragSlack || velocity > CloseVelocity);
        auto panelRef = panel->shared_from_this();
        auto overlayRef = overlay->shared_from_this();
        // The controller may be gone when the animation finishes, so the completion holds it
        // weakly and does nothing if it no longer exists. bIsWebcam changes in that completion,
        // not at the release.
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        ui::Animation::animate(
            WebcamReleaseDuration, 0, ui::AnimationCurve::EaseInOut,
            [panelRef, overlayRef, close, y = close ? height : openY] {
                const ui::Rect frame = panelRef->frame();
                panelRef->setFrame({frame.x(), y, frame.width(), frame.height()});
                overlayRef->setAlpha(close ? 0 : WebcamOverlayAlpha);
            },
            [weak, close](bool) {
                if (auto self = std::static_pointer_cast<HomeViewController>(weak.lock()))
                    self->bIsWebcam = !close;
            });
        if (close)
            mWebcamRequest->cancel();
        break;
    }
    default:
        break;
    }
}

void HomeViewController::updateWebCamIfPossible()
{
    // A closed panel, an absent request or a covered home each end the update here, before the
    // network is looked at.
    if (!bIsWebcam || !mWebcamRequest || mCovered)
        return;
    if (foundation::Reachability::isInternetReachable())
        mWebcamRequest->start();
    else
        webcamFailed(nullptr);
}

void HomeViewController::webcamRequest(WebcamRequest*, const foundation::Bytes& updateImageData,
                                       const std::string& forTimeString)
{
    // Recorded before the panel lookup, so the outcome is kept even when there is no view to
    // update; webcamClick reads it on the next tap.
    mWebCamError = false;
    ui::View* panel = webcamPanel();
    if (!panel)
        return;
    if (auto* picture = dynamic_cast<ui::ImageView*>(panel->viewWithTag(WebcamImageTag))) {
        picture->setHidden(false);
        picture->setImage(ui::Image::imageWithData(updateImageData));
    }
    _setWebCamLastUpdate(forTimeString);
    if (auto* noImage = panel->viewWithTag(WebcamNoImageTag))
        noImage->setHidden(true);
}

// The request argument is not used, which lets webcamClick and updateWebCamIfPossible pass null
// when there is no network. It swaps the picture for the no-picture line; webcamRequest swaps them
// back.
void HomeViewController::webcamFailed(WebcamRequest*)
{
    mWebCamError = true;
    ui::View* panel = webcamPanel();
    if (!panel)
        return;
    if (auto* indicator = dynamic_cast<ui::ActivityIndicatorView*>(panel->viewWithTag(WebcamIndicatorTag)))
        indicator->stopAnimating();
    if (auto* picture = panel->viewWithTag(WebcamImageTag))
        picture->setHidden(true);
    _setWebCamLastUpdate("-");
    if (auto* noImage = panel->viewWithTag(WebcamNoImageTag))
        noImage->setHidden(false);
}

void HomeViewController::_setWebCamLastUpdate(const std::optional<std::string>& text)
{
    ui::View* panel = webcamPanel();
    auto* line = panel ? dynamic_cast<ui::Label*>(panel->viewWithTag(WebcamTimeTag)) : nullptr;
    if (!line)
        return;
    const ui::Font font = ui::Font::fontWithName("Ardane-Medium", 11);
    auto value = attributedString(foundation::localizedString("home.webcam") + " ", ui::Color::whiteColor(), font);
    // Absent and empty text both become a dash. The caption stays white and the value is mint, so
    // "12:30" appears as a mint time after the white caption.
    value.append(attributedString(text && !text->empty() ? *text : "-", CustomColor::mintColor(), font));
    line->setAttributedText(std::move(value));
}
