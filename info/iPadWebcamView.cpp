/*
 * Shows webcam pictures delivered by a request object that calls back into the panel. awakeFromNib
 * creates the request and starts it through startLoop, which shows the failure display instead
 * when there is no network. Each callback sets the whole display, picture or failure text, so
 * either one can follow the other. Closing or destroying the panel cancels the request.
 */
#include "info/iPadWebcamView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* AwakeNotification = "AwakeNotification";

} // namespace

iPadWebcamView::iPadWebcamView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

iPadWebcamView::~iPadWebcamView()
{
    // The request was given a plain pointer to this panel, so it is cancelled before the panel
    // goes, also when the panel was not closed by its button.
    if (mRequest)
        mRequest->cancel();
}

void iPadWebcamView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
    // Starts transparent so that the fade below has something to fade from.
    setAlpha(0);
    if (labelError)
        labelError->setText(foundation::localizedString("home.webcam.noimage"));
    if (labelTitle) {
        labelTitle->setText(foundation::localizedString("home.webcam"));
        // The title takes its real width here, which centreTitleAndTime needs to place the pair.
        labelTitle->sizeToFit();
    }
    centreTitleAndTime();
    mError = false;
    // One picture at once when the network is there; the loop follows.
    mRequest = WebcamRequest::create(this);
    // Needs mRequest from the line above, as startLoop uses it without a check.
    startLoop();
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { setAlpha(1); });
    mAwakeToken = foundation::NotificationCenter::defaultCenter().addObserver(
        AwakeNotification, nullptr, [this](const foundation::Notification&) { awakeFromSleep(); });
    services::Analytics::logEvent("WEB_CAMERA_SCREEN_OPENED");
}

void iPadWebcamView::centreTitleAndTime()
{
    if (!labelTitle || !labelTime)
        return;
    // Centred in the box that holds them.
    const ui::View* box = labelTitle->superview();
    const double width = box ? box->bounds().width() : bounds().width();
    const ui::Rect title = labelTitle->frame();
    const ui::Rect time = labelTime->frame();
    // With a title 120 wide and a time 60 wide in a box of 580, x = (580 - 120 - 60 - 5) / 2 =
    // 197.5, and the time starts at 322.5.
    const double x = (width - title.width() - time.width() - TitleGap) * 0.5;
    labelTitle->setFrame({x, title.y(), title.width(), title.height()});
    labelTime->setFrame({x + title.width() + TitleGap, time.y(), time.width(), time.height()});
}

void iPadWebcamView::startLoop()
{
    if (!foundation::Reachability::isInternetReachable()) {
        // No request is involved in this failure, hence the null; webcamFailed does not use its
        // argument.
        webcamFailed(nullptr);
        return;
    }
    mRequest->start();
    if (indicatorLoad)
        indicatorLoad->startAnimating();
}

void iPadWebcamView::awakeFromSleep()
{
    if (mRequest)
        startLoop();
}

void iPadWebcamView::buttonClosePressed()
{
    if (mRequest)
        mRequest->cancel();
    // The completion holds a shared reference, so the panel stays alive until it has left its
    // superview.
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseOut, [this] { setAlpha(0); },
                           [self = sharedView()](bool) {
                               if (self)
                                   self->removeFromSuperview();
                           });
}

void iPadWebcamView::webcamRequest(WebcamRequest*, const foundation::Bytes& updateImageData,
                                   const std::string& forTimeString)
{
    if (indicatorLoad)
        indicatorLoad->stopAnimating();
    mError = false;
    if (labelError)
        labelError->setHidden(true);
    if (viewImage) {
        // Undoes the hiding done by an earlier webcamFailed.
        viewImage->setHidden(false);
        viewImage->setImage(ui::Image::imageWithData(updateImageData));
    }
    if (labelTime)
        labelTime->setText(forTimeString);
}

void iPadWebcamView::webcamFailed(WebcamRequest*)
{
    if (indicatorLoad)
        indicatorLoad->stopAnimating();
    mError = true;
    if (viewImage)
        viewImage->setHidden(true);
    if (labelTime)
        labelTime->setText("-");
    if (labelError)
        labelError->setHidden(false);
}
