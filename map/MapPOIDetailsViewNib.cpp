// The interface file "MapPOIDetailsView": on white, a scroll view holding the picture column at the
// left (a 320-point table of picture rows on light grey), and at the right the hours table with the
// call button behind a thin divider at its right, and the web view for the name and description
// below them. A grey spinner and the hidden no-details text stand in the middle over it all.

#include "map/MapFontManager.h"
#include "map/MapPOIDetailsView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Nib.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Width = 568;
constexpr double Height = 282;
constexpr double PicturesWidth = 320;
constexpr double PhoneAreaWidth = 64;
constexpr double PhoneAreaHeight = 44;

const ui::Color TextColour = ui::Color::hex(0x373737);

// A handset in white on a green disc, tilted as a receiver is held: a thick arc with an ear and a
// mouth piece at its ends.
std::shared_ptr<ui::Image> phonePicture()
{
    return ui::Image::drawn({32, 32}, 2, [](ui::GraphicsContext& context) {
        context.setFillColor(ui::Color::rgb255(67, 160, 71));
        context.fillEllipse({0, 0, 32, 32});
        cairo_t* cr = context.cairo();
        // The outer save and restore keep the shift, the tilt and the white colour from reaching
        // later drawing in this context.
        cairo_save(cr);
        // The origin moves to one point below the disc's centre, so the handset's coordinates
        // below are small offsets around it, and the tilt turns about that point.
        cairo_translate(cr, 16, 17);
        cairo_rotate(cr, -std::numbers::pi / 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // cairo_arc draws a line from the current point to the arc's start if there is one, so any
        // earlier path is dropped first.
        cairo_new_path(cr);
        cairo_set_line_width(cr, 3);
        // The arc runs from 216 to 324 degrees, the upper side of a circle of radius 9 around (0,
        // 4). Its ends lie near (-7.3, -1.3) and (7.3, -1.3).
        cairo_arc(cr, 0, 4, 9, std::numbers::pi * 1.2, std::numbers::pi * 1.8);
        cairo_stroke(cr);
        // The angles repeat the arc's two ends, and the 9 and 4 below repeat its radius and
        // centre; change them together or the end pieces come away from the arc.
        for (double angle : {std::numbers::pi * 1.2, std::numbers::pi * 1.8}) {
            // Saved for each piece, so that the second is placed from the arc's axes and not from
            // those of the first.
            cairo_save(cr);
            cairo_translate(cr, 9 * std::cos(angle), 4 + 9 * std::sin(angle));
            // Turns the x axis along the arc at this end, so the rectangle lies 7 points across a
            // line that is 3 points thick.
            cairo_rotate(cr, angle + std::numbers::pi / 2);
            cairo_rectangle(cr, -1, -3.5, 6, 7);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    });
}

std::shared_ptr<ui::TableView> table(ui::View& parent, ui::Rect frame)
{
    auto made = parent.addSubview(std::make_shared<ui::TableView>(frame));
    made->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    made->setAllowsSelection(false);
    return made;
}

void buildTextColumn(MapPOIDetailsView& view, ui::View& content)
{
    // 568 - 320 leaves 248 points. The hours table takes 184 of them, from 320 to 504, and the
    // phone area the last 64.
    const double textWidth = Width - PicturesWidth;
    auto hours = table(content, {PicturesWidth, MapPOIDetailsView::TextColumnTop, textWidth - PhoneAreaWidth,
                                 MapPOIDetailsView::HoursRowHeight});
    hours->setBackgroundColor(ui::Color::clearColor());
    // The table lies inside the outer scroll view, so dragging is left to that one.
    hours->setScrollEnabled(false);
    view.workingHoursTableView = hours;

    auto phoneArea = content.addSubview(std::make_shared<ui::View>(
        ui::Rect{Width - PhoneAreaWidth, MapPOIDetailsView::TextColumnTop, PhoneAreaWidth, PhoneAreaHeight}));
    phoneArea->setBackgroundColor(ui::Color::clearColor());
    view.phoneAreaView = phoneArea;
    // The line is inset 6 points at top and bottom: 32 points high in the 44-point area.
    auto divider = phoneArea->addSubview(std::make_shared<ui::View>(ui::Rect{0, 6, 1, PhoneAreaHeight - 12}));
    divider->setBackgroundColor(ui::Color::rgb255(210, 210, 210));
    view.phoneDividerView = divider;
    auto button = phoneArea->addSubview(std::make_shared<ui::Button>(ui::Rect{12, 0, 44, 44}));
    button->setImage(phonePicture(), ui::ControlStateNormal);
    MapPOIDetailsView* owner = &view;
    // The handler holds plain pointers. Shared ones would form a ring, as the view owns the button
    // and the button owns its handler, and neither would be freed.
    button->addTarget(owner, [owner, button = button.get()](ui::Control&) { owner->phoneButtonTap(button); },
                      ui::ControlEventTouchUpInside);
    view.phoneButton = button;

    // Begins right below the phone area, one point high, so it takes almost no room until it is
    // given another height.
    auto web = content.addSubview(std::make_shared<web::WebView>(
        ui::Rect{PicturesWidth, MapPOIDetailsView::TextColumnTop + PhoneAreaHeight, textWidth, 1}));
    web->setBackgroundColor(ui::Color::whiteColor());
    view.webView = web;
}

// The owner is not needed: the outlets belong to the view that is built here, and the other views
// hang below it, so it is the one object returned.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto view = std::make_shared<MapPOIDetailsView>();
    view->setFrame({0, 0, Width, Height});
    view->setBackgroundColor(ui::Color::whiteColor());
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    const unsigned fill = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;

    auto main = view->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height}));
    main->setBackgroundColor(ui::Color::whiteColor());
    main->setAutoresizingMask(fill);
    view->mainView = main;

    auto scroll = main->addSubview(std::make_shared<ui::ScrollView>(ui::Rect{0, 0, Width, Height}));
    scroll->setBackgroundColor(ui::Color::whiteColor());
    scroll->setAutoresizingMask(fill);
    scroll->setAlwaysBounceVertical(true);
    view->scrollView = scroll;

    // Gets no resizing mask here, unlike the scroll view around it, which follows the size of the
    // whole view.
    auto pictures = table(*scroll, {0, 0, PicturesWidth, Height});
    pictures->setBackgroundColor(ui::Color::rgb255(240, 240, 240));
    view->imagesTableView = pictures;
    buildTextColumn(*view, *scroll);

    // With all four margins flexible, the spare room is shared out on every side and the spinner
    // stays in the middle when the view changes size.
    const unsigned centred = ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
        | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin;
    auto spinner = view->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray));
    // Sized before it is centred, since the centre is set for the size it has then.
    spinner->sizeToFit();
    spinner->setCenter({Width / 2, Height / 2});
    spinner->setAutoresizingMask(centred);
    view->activityIndicator = spinner;

    // Added last, so it stands above the scroll view and the spinner; it starts hidden, as a
    // record may yet be found.
    auto noDetails = view->addSubview(std::make_shared<ui::Label>(ui::Rect{20, 0, Width - 40, Height}));
    noDetails->setFont(MapFontManager::sharedInstance().ardaneMedium_16_0());
    noDetails->setTextColor(TextColour);
    noDetails->setBackgroundColor(ui::Color::clearColor());
    noDetails->setTextAlignment(ui::TextAlignment::Center);
    noDetails->setNumberOfLines(0);
    noDetails->setAutoresizingMask(fill);
    noDetails->setHidden(true);
    view->noDetailsLabel = noDetails;
    return {view};
}

} // namespace

void registerMapPOIDetailsViewNib()
{
    if (!ui::Nib::exists(MapPOIDetailsView::NibName))
        ui::Nib::registerBuilder(MapPOIDetailsView::NibName, build);
}
