// The interface file "iPadWebcamView": the panel over the whole tablet screen with its box in the
// middle: the title with the time beside it, the close button, the picture, the no-picture text
// over the picture's place and the spinner in its middle.

#include "info/iPadWebcamView.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

// The picture is 580 - 2 * 20 = 540 wide and 405 high, a 4:3 shape. It ends at 60 + 405 = 465,
// leaving 35 points below it in the box.
constexpr double Width = 768;
constexpr double Height = 1024;
constexpr double BoxWidth = 580;
constexpr double BoxHeight = 500;
constexpr double Margin = 20;
constexpr double PictureTop = 60;
constexpr double PictureHeight = 405;

// The owner argument is unused: the panel built here holds the outlets and is the target of its
// close button.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto panel = std::make_shared<iPadWebcamView>(ui::Rect{0, 0, Width, Height});
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    auto box = panel->addSubview(
        std::make_shared<ui::View>(ui::Rect{(Width - BoxWidth) / 2, (Height - BoxHeight) / 2, BoxWidth, BoxHeight}));
    // Flexible margins on all four sides keep the box centred at its fixed size, first at x = 94
    // and y = 262.
    box->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                             | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);

    // The x positions and the title's width are only starting values: awakeFromNib fits the title
    // to its text and centres it together with the time. The y positions stay as given here.
    auto title = box->addSubview(std::make_shared<ui::Label>(ui::Rect{Margin, 16, 200, 30}));
    title->setTextColor(ui::Color::whiteColor());
    auto time = box->addSubview(std::make_shared<ui::Label>(ui::Rect{240, 20, 60, 24}));
    time->setFont(ui::Font::fontWithName("Ardane-Medium", 16));
    time->setTextColor(CustomColor::mintColor());
    // The same placeholder that webcamFailed shows, here until the first picture arrives.
    time->setText("-");
    auto close = box->addSubview(std::make_shared<ui::Button>(ui::Rect{BoxWidth - 60, 8, 50, 40}));
    close->setTitle("\u2715", ui::ControlStateNormal);
    close->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);

    const ui::Rect picture{Margin, PictureTop, BoxWidth - 2 * Margin, PictureHeight};
    auto image = box->addSubview(std::make_shared<ui::ImageView>(picture));
    image->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Covers the same rectangle as the picture and is added after it, so it lies on top. It stays
    // hidden until webcamFailed shows it.
    auto error = box->addSubview(std::make_shared<ui::Label>(picture));
    error->setFont(ui::Font::fontWithName("Ardane-Medium", 16));
    error->setTextColor(ui::Color::whiteColor());
    error->setTextAlignment(ui::TextAlignment::Center);
    error->setNumberOfLines(0);
    error->setHidden(true);
    // Half of 37 is 18.5, so the spinner sits on the picture's middle at (290, 262.5), with its
    // origin at (271.5, 244).
    auto indicator = box->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{picture.midX() - 18.5, picture.midY() - 18.5, 37, 37}));
    indicator->setHidesWhenStopped(true);

    panel->setBackgroundView(box);
    panel->setTitleLabel(title);
    panel->setCloseButton(close);
    panel->viewImage = image;
    // One label serves both as the base panel's title and as the outlet this panel fills and
    // moves.
    panel->labelTitle = title;
    panel->labelTime = time;
    panel->labelError = error;
    panel->indicatorLoad = indicator;

    iPadWebcamView* target = panel.get();
    close->addTarget(target, [target](ui::Control&) { target->buttonClosePressed(); }, ui::ControlEventTouchUpInside);
    // Must come after the outlets are set: it fills the labels and starts the picture loop, and
    // without a network it calls webcamFailed at once. An outlet still null then would be skipped
    // without notice.
    panel->awakeFromNib();
    return {panel};
}

} // namespace

void registeriPadWebcamViewNib()
{
    // A second call finds the name taken and leaves the first registration as it is.
    if (!ui::Nib::exists("iPadWebcamView"))
        ui::Nib::registerBuilder("iPadWebcamView", build);
}
