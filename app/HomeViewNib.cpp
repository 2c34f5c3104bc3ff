// The interface file "HomeView": the phone home on the screen grey. Under the status bar a dark
// header holds the airport's mark, the title, the push-settings bell and the info button; the tile
// area and its page dots fill the middle; the box area at the bottom holds the tracked-flight box
// (refresh, title with count, add button, the row or the invitation to add a flight) above a strip
// of three small boxes (weather, security queue, webcam). The webcam panel waits below the screen
// behind its dimming overlay and rises to the strip, which stays in front of both; the information
// bubble floats over the tiles' lower edge. Built at 320 × 568 points.

#include "app/HomeViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenParts.h"
#include "core/TitleLabel.h"
#include "flights/MyFlightsCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

#include <cmath>

namespace {

// All frames below are worked out for this 320 × 568 layout; the autoresizing masks then adapt
// them to the real screen, so a new view needs a mask that suits its place.
constexpr double Width = 320;
constexpr double Height = 568;
constexpr double StatusBar = 20;
constexpr double HeaderHeight = 100;
constexpr double BoxTitleHeight = 39;
// Taken from the cell, so the space under the title strip follows any change to the cell's height.
constexpr double RowAreaHeight = MyFlightsCell::Height;
constexpr double StripHeight = 60;
// From the top: the 1-point rule, the title strip, the row, a gap of 8 and the strip of small
// boxes. That makes 108 points plus the row height, and the tile area above gets what is left.
constexpr double BoxAreaHeight = 1 + BoxTitleHeight + RowAreaHeight + 8 + StripHeight;

const ui::Color Ink = ui::Color::rgb255(33, 33, 33);
const ui::Color Line = ui::Color::rgb255(57, 57, 57);
const ui::Color Quiet = ui::Color::rgb255(150, 150, 150);

std::shared_ptr<ui::Image> refreshMark()
{
    // A nearly closed ring with an arrowhead. Cairo's angles grow clockwise when y points down, so
    // the arc starts 0.5 radians past the top and ends 0.2 short of it; the triangle fills that
    // gap, its tip at the ring's upper edge.
    return ui::Image::drawn({22, 22}, 2, [](ui::GraphicsContext& c) {
        cairo_t* cr = c.cairo();
        // Cairo takes colour components from 0 to 1, hence the division by 255.
        cairo_set_source_rgb(cr, 163 / 255.0, 231 / 255.0, 214 / 255.0);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr, 11, 11, 7.5, -M_PI / 2 + 0.5, 1.5 * M_PI - 0.2);
        cairo_stroke(cr);
        cairo_move_to(cr, 10.5, 0.8);
        cairo_line_to(cr, 15, 3.7);
        cairo_line_to(cr, 10.5, 6.6);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

std::shared_ptr<ui::Image> plusMark(double side)
{
    // Everything scales with the side except the line width, which has two steps. For side 22 the
    // circle is 20 across, the centre is 11 and the arms are 4.84 long, so the cross runs from
    // 6.16 to 15.84. The inset of 1 leaves room for the outer half of the stroke.
    return ui::Image::drawn({side, side}, 2, [side](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(side > 30 ? 2 : 1.6);
        c.strokeEllipse({1, 1, side - 2, side - 2});
        const double m = side / 2;
        const double arm = side * 0.22;
        c.strokeLine({m, m - arm}, {m, m + arm});
        c.strokeLine({m - arm, m}, {m + arm, m});
    });
}

std::shared_ptr<ui::Image> calendarMark()
{
    return ui::Image::drawn({26, 26}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(1.6);
        c.strokeRect({2, 4, 22, 20}, 3);
        c.strokeLine({2.5, 9.5}, {23.5, 9.5});
        c.strokeLine({8, 1.5}, {8, 6});
        c.strokeLine({18, 1.5}, {18, 6});
        // The last two strokes form a plus centred on (13, 16.75) with arms of 4.25, in the free
        // space below the line at 9.5.
        c.strokeLine({13, 12.5}, {13, 21});
        c.strokeLine({8.75, 16.75}, {17.25, 16.75});
    });
}

std::shared_ptr<ui::Image> infoMark()
{
    return ui::Image::drawn({24, 24}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.6);
        c.strokeEllipse({1, 1, 22, 22});
        // Dot and stem share the centre line x = 12: the dot spans 10.8 to 13.2 and the stem 10.9
        // to 13.1.
        c.fillEllipse({10.8, 5.8, 2.4, 2.4});
        c.fillRect({10.9, 10, 2.2, 8.5}, 1);
    });
}

std::shared_ptr<ui::Image> bellMark()
{
    return ui::Image::drawn({24, 24}, 2, [](ui::GraphicsContext& c) {
        cairo_t* cr = c.cairo();
        cairo_set_source_rgb(cr, 163 / 255.0, 231 / 255.0, 214 / 255.0);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline climbs the left side, crosses the dome and comes down the right side,
        // mirrored about x = 12; closing the path draws the lower edge.
        cairo_move_to(cr, 4, 18);
        cairo_curve_to(cr, 6.5, 15.5, 6, 13, 6, 10.5);
        cairo_curve_to(cr, 6, 4.5, 18, 4.5, 18, 10.5);
        cairo_curve_to(cr, 18, 13, 17.5, 15.5, 20, 18);
        cairo_close_path(cr);
        cairo_stroke(cr);
        // The stroke above has emptied the path, so this arc starts afresh with no line joining it
        // to the outline. From 0 to pi it is the lower half circle, the clapper under the edge.
        cairo_arc(cr, 12, 19.5, 2.2, 0, M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 12, 3.2, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

std::shared_ptr<ui::Image> cameraMark()
{
    return ui::Image::drawn({28, 20}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setFillColor(CustomColor::mintColor());
        c.setLineWidth(1.6);
        c.strokeRect({1, 4, 26, 15}, 3);
        // The hump reaches from 1 to 5 and so overlaps the body's upper edge at 4. The lens below
        // is centred on (14, 11.5), the middle of the body.
        c.fillRect({9, 1, 10, 4}, 1.5);
        c.strokeEllipse({9, 6.5, 10, 10});
    });
}

std::shared_ptr<ui::Image> dividerLine()
{
    return ui::Image::drawn({1, 21}, 2, [](ui::GraphicsContext& c) {
        c.setFillColor(Line);
        c.fillRect({0, 0, 1, 21});
    });
}

// Dark strip behind the status bar, then the header with the mark, the title and two buttons.
struct Header {
    // These are the header's views that build hands to the controller or gives a target; the logo
    // is not among them and is reached by its tag.
    std::shared_ptr<ui::ImageView> view;
    std::shared_ptr<TitleLabel> title;
    std::shared_ptr<ui::Button> bell;
    std::shared_ptr<ui::Button> info;
};

Header header(ui::View& root)
{
    // Strip and header share one colour and meet at y = 20, so together they look like a single
    // dark block 120 points high.
    auto statusBar = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, StatusBar}));
    statusBar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    statusBar->setBackgroundColor(CustomColor::topBarColor());

    Header h;
    h.view = root.addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, StatusBar, Width, HeaderHeight}));
    h.view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    h.view->setBackgroundColor(CustomColor::topBarColor());
    // With both margins flexible, the logo and the title keep their vertical centring if the
    // header changes height: the logo sits at 28 and the title at 35 of 100.
    const unsigned centred = ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin;
    auto logo = h.view->addSubview(std::make_shared<ui::ImageView>(ui::Rect{14, (HeaderHeight - 44) / 2, 44, 44}));
    // No picture is set on the logo here; the tag is the handle by which it can be found later.
    logo->setTag(99);
    logo->setAutoresizingMask(centred);
    logo->setContentMode(ui::ContentMode::ScaleAspectFit);
    h.title = h.view->addSubview(std::make_shared<TitleLabel>(ui::Rect{68, (HeaderHeight - 30) / 2, 160, 30}));
    h.title->setAutoresizingMask(centred | ui::AutoresizingFlexibleWidth);
    h.title->setTextColor(ui::Color::whiteColor());
    h.title->setBackgroundColor(ui::Color::clearColor());
    // The rule takes the header's last point, y = 99, and the flexible top margin keeps it on the
    // lower edge.
    ScreenParts::addRule(*h.view, {0, HeaderHeight - 1, Width, 1})
        ->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    // The buttons lie beside the header picture, not in it, so the banners that stand in for the
    // picture never cover them.
    const double buttonTop = StatusBar + (HeaderHeight - 44) / 2;
    // In root coordinates the top is 20 + 28 = 48, level with the logo inside the header. The
    // flexible left margin holds both buttons to the right edge on wider screens.
    h.bell = ScreenParts::addIconButton(root, {Width - 88, buttonTop, 44, 44}, bellMark());
    h.bell->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    h.info = ScreenParts::addIconButton(root, {Width - 46, buttonTop, 44, 44}, infoMark());
    h.info->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    // No targets are attached here; build does that once it knows whether there is a controller.
    return h;
}

// A mint-edged pill with a picture and a caption.
std::shared_ptr<ui::Button> pill(ui::View& parent, ui::Rect frame, std::shared_ptr<ui::Image> image,
                                 std::shared_ptr<ui::Label>& caption)
{
    // The caption goes back through the reference parameter, so the caller can set its text or
    // tag. Half the height as corner radius makes the ends round.
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    button->setCornerRadius(frame.height() / 2);
    button->setBorderWidth(1);
    button->setBorderColor(CustomColor::mintColor());
    auto mark = button->addSubview(std::make_shared<ui::ImageView>(image));
    mark->setFrame({14, (frame.height() - image->size().height) / 2, image->size().width, image->size().height});
    // The picture lies on top of the button, so it gives up touches and a tap on it still reaches
    // the button.
    mark->setUserInteractionEnabled(false);
    // The text starts 6 points after the picture and stops 12 before the right end. In a pill 140
    // wide with the 22-point plus it starts at 42 and has 86 points; a longer caption shrinks to
    // at most three quarters of its size.
    const double textLeft = 20 + image->size().width;
    caption = ScreenParts::addLabel(*button, {textLeft, 0, frame.width() - textLeft - 12, frame.height()}, "Ardane-Medium", 14,
                    ui::Color::whiteColor());
    caption->setAdjustsFontSizeToFitWidth(true);
    caption->setMinimumScaleFactor(0.75);
    return button;
}

// The invitation shown in place of the row while nothing is tracked: a line of text over two
// pills, one to the flight list and one to the entry of a future flight.
std::shared_ptr<ui::View> addFlightInvitation(HomeViewController* home)
{
    // The same frame as the detail button in build, so the two can stand in for each other under
    // the title strip.
    auto view = std::make_shared<ui::View>(ui::Rect{0, BoxTitleHeight, Width, RowAreaHeight});
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    view->setBackgroundColor(ui::Color::clearColor());
    auto hint = ScreenParts::addLabel(*view, {14, 8, Width - 28, 22}, "Ardane-Regular", 13, Quiet, ui::TextAlignment::Center);
    // The hint and the first pill's caption get a tag but no text here; the second pill's caption
    // is set on the spot.
    hint->setTag(13);
    hint->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    hint->setAdjustsFontSizeToFitWidth(true);
    hint->setMinimumScaleFactor(0.8);
    // Margins of 14 and a gap of 12 leave two pills of 140, at 14 to 154 and 166 to 306. On a
    // wider screen the pills keep their width and the gap grows, since the second one holds to the
    // right edge.
    const double pillWidth = (Width - 28 - 12) / 2;
    std::shared_ptr<ui::Label> flightsText;
    auto add = pill(*view, {14, 38, pillWidth, 38}, plusMark(22), flightsText);
    flightsText->setTag(2);
    std::shared_ptr<ui::Label> futureText;
    auto future = pill(*view, {Width - 14 - pillWidth, 38, pillWidth, 38}, calendarMark(), futureText);
    future->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    futureText->setText(foundation::localizedString("myflight.future.flight"));
    // Without a controller the views are still built, just without actions. The handlers capture
    // home as a plain pointer, so the controller has to outlive any tap on these buttons.
    if (home) {
        add->addTarget(home, [home](ui::Control&) { home->addFlightClick(); }, ui::ControlEventTouchUpInside);
        future->addTarget(home, [home](ui::Control&) { home->futureFlightsClick(); }, ui::ControlEventTouchUpInside);
    }
    return view;
}

// The dimming overlay and the webcam panel, resting below the screen until the panel slides up over
// the box area: a grab handle, the time line, and the picture or the no-picture line.
void webcamPanel(ui::View& root)
{
    using Home = HomeViewController;
    // The order of adding is the stacking order: the overlay covers what root already holds, and
    // the panel, added next, lies in front of it.
    auto overlay = root.addSubview(std::make_shared<ui::View>(root.bounds()));
    overlay->setTag(Home::WebcamOverlayTag);
    overlay->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    overlay->setBackgroundColor(ui::Color::blackColor());
    overlay->setAlpha(0);
    // Built hidden as well as transparent; webcamClick unhides it before the first fade.
    overlay->setHidden(true);
    // While the panel is open the overlay takes every touch on the dimmed home: the panel closes by
    // its drag or the webcam button, which the strip keeps in front.

    // Open, its top is the full panel height above the bottom edge and it ends where the strip begins.
    const double height = Home::WebcamPanelHeight - StripHeight;
    // It rests with its top on the screen's bottom edge. The flexible top margin takes up extra
    // height, so on a taller screen it still starts just below the edge.
    auto panel = root.addSubview(std::make_shared<ui::View>(ui::Rect{0, Height, Width, height}));
    // The controller finds these views by tag and casts some of them: the time line must stay a
    // label, the picture an image view and the spinner an activity indicator. With another type
    // the cast gives null and the update is skipped without notice.
    panel->setTag(Home::WebcamPanelTag);
    panel->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    ScreenParts::addRule(*panel, {0, 0, Width, 1})->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto handle = panel->addSubview(std::make_shared<ui::View>(ui::Rect{(Width - 36) / 2, 6, 36, 4}));
    handle->setBackgroundColor(ui::Color::rgb255(110, 110, 110));
    handle->setCornerRadius(2);
    handle->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    auto time = ScreenParts::addLabel(*panel, {14, 14, Width - 28, 16}, "Ardane-Medium", 11, ui::Color::whiteColor(),
                      ui::TextAlignment::Center);
    time->setTag(Home::WebcamTimeTag);
    time->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Starting at 36 with a height 50 less than the panel's leaves 14 points free at the bottom.
    // Picture and no-picture line share this frame because one replaces the other.
    const ui::Rect pictureFrame{14, 36, Width - 28, height - 50};
    auto picture = panel->addSubview(std::make_shared<ui::ImageView>(pictureFrame));
    picture->setTag(Home::WebcamImageTag);
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    picture->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    picture->setHidden(true);
    auto noImage = ScreenParts::addLabel(*panel, pictureFrame, "Ardane-Regular", 14, Quiet, ui::TextAlignment::Center);
    noImage->setTag(Home::WebcamNoImageTag);
    noImage->setNumberOfLines(0);
    noImage->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Picture and line both start hidden, so the spinner has the space to itself until a first
    // result reveals one of them.
    noImage->setHidden(true);
    auto spinner = panel->addSubview(std::make_shared<ui::ActivityIndicatorView>(
        ui::Rect{(Width - 37) / 2, pictureFrame.midY() - 18.5, 37, 37}));
    spinner->setTag(Home::WebcamIndicatorTag);
    spinner->setColor(CustomColor::mintColor());
    spinner->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    // It turns from the moment the view is built, before the panel is first opened; webcamFailed
    // and moveWebcamPanel are where the controller stops it.
    spinner->startAnimating();
}

// Builds the whole tree, then connects it if the owner is a HomeViewController; for another owner
// or null the cast gives null and the bare views are returned. Siblings added later lie in front,
// so the order of the addSubview calls matters.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto* home = dynamic_cast<HomeViewController*>(owner);
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->setBackgroundColor(CustomColor::backgroundColor());

    Header top = header(*root);

    // --- Tile area (updateMenu sets its frame) ---
    const double tileTop = StatusBar + HeaderHeight;
    const double boxTop = Height - BoxAreaHeight;
    auto scroll = root->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, tileTop, Width, boxTop - tileTop}));
    // Of the stacked parts of root, the tile area is the one that grows in height: the header
    // keeps its size at the top and the box area keeps its size at the bottom.
    scroll->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scroll->setPagingEnabled(true);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setAlwaysBounceVertical(false);
    scroll->setBackgroundColor(ui::Color::clearColor());
    auto menu = scroll->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, boxTop - tileTop}));
    menu->setBackgroundColor(ui::Color::clearColor());
    // The dots lie over the lower end of the tile area and finish 2 points above the boxes; being
    // added after the scroll view, they stay in front of the tiles.
    auto dots = root->addSubview(std::make_shared<ui::PageControl>(ui::Rect{0, boxTop - 16, Width, 14}));
    dots->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    dots->setPageIndicatorTintColor(ui::Color::rgb255(90, 90, 90));
    dots->setCurrentPageIndicatorTintColor(CustomColor::mintColor());

    // --- Box area ---
    auto boxes = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, boxTop, Width, BoxAreaHeight}));
    boxes->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    boxes->setBackgroundColor(CustomColor::topBarColor());
    boxes->setClipsToBounds(true);
    ScreenParts::addRule(*boxes, {0, 0, Width, 1})->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    // The tracked-flight box: title strip, then the row or the invitation.
    auto flights = boxes->addSubview(std::make_shared<ui::View>(ui::Rect{0, 1, Width, BoxTitleHeight + RowAreaHeight}));
    flights->setTag(14);
    flights->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    flights->setBackgroundColor(ui::Color::clearColor());
    auto refresh = ScreenParts::addIconButton(*flights, {0, 0, 44, BoxTitleHeight}, refreshMark());
    // Centred on the refresh button: (44 − 20) / 2 = 12 across and (39 − 20) / 2 = 9.5 down, so
    // the spinner turns where the refresh mark is.
    auto spinner = flights->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::Rect{12, 9.5, 20, 20}));
    spinner->setColor(CustomColor::mintColor());
    auto divider = flights->addSubview(std::make_shared<ui::ImageView>(dividerLine()));
    // Placed right after the refresh button; 9 points above and below centre its 21 points in the
    // 39-point strip.
    divider->setFrame({44, 9, 1, 21});
    auto title = ScreenParts::addLabel(*flights, {50, 0, Width - 100, BoxTitleHeight}, "Ardane-Medium", 15, ui::Color::whiteColor(),
                       ui::TextAlignment::Center);
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // An empty button with the title's frame, added after the title so that a tap on the text
    // opens the list.
    auto list = flights->addSubview(std::make_shared<ui::Button>(ui::Rect{50, 0, Width - 100, BoxTitleHeight}));
    list->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto addFlight = ScreenParts::addIconButton(*flights, {Width - 44, 0, 44, BoxTitleHeight}, plusMark(22));
    addFlight->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    auto invitation = flights->addSubview(addFlightInvitation(home));
    auto detail = flights->addSubview(std::make_shared<ui::Button>(ui::Rect{0, BoxTitleHeight, Width, RowAreaHeight}));
    detail->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Added after the invitation and in the same place, so it would cover it; while hidden it
    // leaves the invitation's pills free to be tapped.
    detail->setHidden(true);

    // The strip of small boxes along the bottom, added over the webcam panel below.
    auto strip = std::make_shared<ui::View>(ui::Rect{0, Height - StripHeight, Width, StripHeight});
    strip->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    strip->setBackgroundColor(CustomColor::backgroundColor());
    ScreenParts::addRule(*strip, {0, 0, Width, 1})->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Rounded down to 106 so that the separators fall on whole points, at 106 and 212; the webcam
    // box takes the remainder.
    const double column = std::floor(Width / 3);
    for (int i = 1; i < 3; ++i) {
        auto separator = ScreenParts::addRule(*strip, {column * i, 14, 1, StripHeight - 28});
        separator->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    }
    auto weather = strip->addSubview(std::make_shared<ImageViewWithUrlImage>(ui::Rect{14, 14, 32, 32}));
    weather->setContentMode(ui::ContentMode::ScaleAspectFit);
    weather->setBackgroundColor(ui::Color::clearColor());
    // The text runs from 50 to 100 and so ends 6 points before the separator. It starts hidden, as
    // there is no temperature yet when the view is built.
    auto temperature = ScreenParts::addLabel(*strip, {50, 14, column - 56, 32}, "Ardane-Medium", 20, ui::Color::whiteColor());
    temperature->setHidden(true);
    auto wait = ScreenParts::addLabel(*strip, {column + 6, 6, column - 12, StripHeight - 12}, "Ardane-Medium", 14,
                      CustomColor::mintColor(), ui::TextAlignment::Center);
    // On a wider screen the weather stays at the left and the webcam at the right, while the
    // waiting time floats between them with both margins flexible.
    wait->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    wait->setNumberOfLines(2);
    // Beginning one point right of the separator and one below the rule keeps both lines visible.
    // The button is 107 × 59; its icon ends at 42, and the caption has 57 points from 46 on.
    auto webcam = strip->addSubview(std::make_shared<ui::Button>(ui::Rect{2 * column + 1, 1, Width - 2 * column - 1, StripHeight - 1}));
    webcam->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    auto camera = webcam->addSubview(std::make_shared<ui::ImageView>(cameraMark()));
    camera->setFrame({14, 20, 28, 20});
    camera->setUserInteractionEnabled(false);
    auto webcamTitle = ScreenParts::addLabel(*webcam, {46, 14, webcam->bounds().size.width - 50, 32}, "Ardane-Medium", 14,
                             ui::Color::whiteColor());
    webcamTitle->setTag(12);
    webcamTitle->setAdjustsFontSizeToFitWidth(true);
    webcamTitle->setMinimumScaleFactor(0.75);

    // The information bubble: a one-line mint note in the gap between the tiles and the boxes,
    // its tail towards the box title.
    const double bubbleWidth = 284;
    // Centred with 18 points on either side. Its body of 22 ends exactly at the top of the boxes,
    // and the remaining 5 points, the tail, reach over them.
    auto bubble = root->addSubview(std::make_shared<ui::View>(ui::Rect{(Width - bubbleWidth) / 2, boxTop - 22, bubbleWidth, 27}));
    bubble->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                                | ui::AutoresizingFlexibleTopMargin);
    bubble->setBackgroundColor(ui::Color::clearColor());
    auto note = bubble->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, bubbleWidth, 27}));
    note->setImage(ui::Image::drawn({40, 27}, 2, [](ui::GraphicsContext& c) {
        c.setFillColor(CustomColor::mintColor());
        c.fillRect({0, 0, 40, 22}, 7);
        cairo_t* cr = c.cairo();
        // The tail starts at 21, one point inside the body's lower edge at 22, so no seam shows
        // between the two shapes.
        cairo_move_to(cr, 15, 21);
        cairo_line_to(cr, 20, 27);
        cairo_line_to(cr, 25, 21);
        cairo_close_path(cr);
        cairo_fill(cr);
    })->resizableImageWithCapInsets({8, 14, 8, 14}));
    // Only as high as the body, which centres the text there and keeps it clear of the tail.
    auto bubbleText = ScreenParts::addLabel(*bubble, {8, 0, bubbleWidth - 16, 22}, "Ardane-Medium", 11.5, Ink, ui::TextAlignment::Center);
    bubbleText->setAdjustsFontSizeToFitWidth(true);
    bubbleText->setMinimumScaleFactor(0.75);

    webcamPanel(*root);
    // Over the panel and its overlay, so the webcam button that opened the panel closes it again.
    root->addSubview(strip);

    if (home) {
        // The controller receives the views it works with as members; the webcam panel's parts are
        // left out, since it looks them up by tag.
        home->setTitleLabel(top.title);
        home->imageHeader = top.view;
        home->scrollMenu = scroll;
        home->viewMenu = menu;
        home->pageControl = dots;
        home->myFlightView = boxes;
        home->myFlightTitleLabel = title;
        home->myFlightDetailButton = detail;
        home->addMyFlightView = invitation;
        home->addFlightButton = addFlight;
        home->myflightRefreshButton = refresh;
        home->leftMyFlightsDevidor = divider;
        home->mWaitRefresh = spinner;
        home->weatherIcon = weather;
        home->temperatureLabel = temperature;
        home->waitTimeValueLabel = wait;
        home->bubbleView = bubble;
        home->bubbleLabel = bubbleText;
        home->webcamButton = webcam;
        home->scrollMenuDelegation = foundation::ScopedDelegation(scroll, home, &ui::ScrollView::setDelegate);
        top.info->addTarget(home, [home](ui::Control&) { home->infoClick(); }, ui::ControlEventTouchUpInside);
        top.bell->addTarget(home, [home](ui::Control&) { home->showPushSettingClick(); }, ui::ControlEventTouchUpInside);
        // The cast holds because this handler is attached to the page control alone.
        dots->addTarget(home, [home](ui::Control& c) { home->pageChanged(static_cast<ui::PageControl&>(c)); },
                        ui::ControlEventValueChanged);
        refresh->addTarget(home, [home](ui::Control&) { home->refreshClick(); }, ui::ControlEventTouchUpInside);
        list->addTarget(home, [home](ui::Control&) { home->listClick(); }, ui::ControlEventTouchUpInside);
        // The plus in the title strip and the invitation's first pill lead to the same action.
        addFlight->addTarget(home, [home](ui::Control&) { home->addFlightClick(); }, ui::ControlEventTouchUpInside);
        detail->addTarget(home, [home](ui::Control&) { home->myFlightDetailButtonAction(); },
                          ui::ControlEventTouchUpInside);
        // One handler for both directions: webcamClick flips the open state on each tap.
        webcam->addTarget(home, [home](ui::Control&) { home->webcamClick(); }, ui::ControlEventTouchUpInside);
    }
    // The root alone is returned; the other views hang below it in the tree.
    return {root};
}

} // namespace

// Must run before the nib is asked for by name. If the name is already registered, nothing
// changes, so a repeated call does no harm.
void registerHomeViewNib()
{
    if (!ui::Nib::exists("HomeView"))
        ui::Nib::registerBuilder("HomeView", build);
}
