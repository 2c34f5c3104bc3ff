// The interface file "MyFlightDetailController": a table filling the page with the cover (picture
// and two-line route title) as its header, and the page's own rows kept apart from it: remarks,
// flight details, queue time, weather and reference; plus the future-flight notice.

#include "flights/MyFlightDetailController.h"

#include "core/CustomColor.h"
#include "platform/ui/Nib.h"

namespace {

// All frames below are laid out for this base size. The root and table stretch with the screen
// through their resizing masks, while the other views are given no mask here and keep their
// computed frames.
constexpr double Width = 320;
constexpr double Height = 504;
constexpr double CoverHeight = 180;

// Adds the label to the parent before styling it, so the parent's tree holds it and the caller may
// drop the returned pointer. The clear background lets the cover picture or row colour show
// through.
std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, double size, const char* font = "Ardane-Light",
                                 ui::Color color = ui::Color::whiteColor())
{
    auto view = parent.addSubview(std::make_shared<ui::Label>(frame));
    view->setFont(ui::Font::fontWithName(font, size));
    view->setTextColor(color);
    view->setBackgroundColor(ui::Color::clearColor());
    return view;
}

// A row title that shrinks to its frame rather than being cut, down to a readable size.
std::shared_ptr<ui::Label> fittingTitle(ui::View& parent, ui::Rect frame)
{
    // Starts from the common label at 17.5 points; the minimum comes from the page class, so the
    // limit is defined in one place.
    auto title = label(parent, frame, 17.5);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumFontSize(MyFlightDetailController::SmallestTitleSize);
    return title;
}

// Makes a bare row with its height recorded in the frame. The cell and its content view are both
// coloured, because the content view lies over the cell and would otherwise hide or break the
// background.
std::shared_ptr<ui::TableViewCell> cell(double height)
{
    auto row = std::make_shared<ui::TableViewCell>();
    row->setFrame({0, 0, Width, height});
    row->setBackgroundColor(CustomColor::backgroundColor());
    row->contentView()->setBackgroundColor(CustomColor::backgroundColor());
    row->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return row;
}

// Creates the whole view tree, then hands the parts to the owner. The cover, the rows and the
// future-flight notice are not attached to the root or the table here, so after this returns only
// the page's members refer to them.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setBackgroundColor(CustomColor::backgroundColor());
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto table = root->addSubview(std::make_shared<ui::TableView>(ui::Rect{0, 0, Width, Height}));
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(CustomColor::backgroundColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);

    auto cover = std::make_shared<ui::View>(ui::Rect{0, 0, Width, CoverHeight});
    cover->setBackgroundColor(ui::Color::rgb255(32, 32, 32));
    auto coverImage = cover->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Width, CoverHeight}));
    // The picture fills the cover with its proportions kept, so parts of it can extend past the
    // frame; clipping stops them from being drawn over the rows below.
    coverImage->setContentMode(ui::ContentMode::ScaleAspectFill);
    coverImage->setClipsToBounds(true);
    // The title starts at 180 - 75 = 105 and is 65 high, so it ends at 170, leaving 10 points of
    // picture beneath it.
    auto route = label(*cover, {15, CoverHeight - 75, Width - 30, 65}, 16, "Ardane-Medium");
    route->setNumberOfLines(2);

    auto remarks = cell(56);
    auto remarkTitle = label(*remarks->contentView(), {15, 4, Width - 30, 18}, 12, "Ardane-Light", CustomColor::mintColor());
    // This label and gateStatus have the same frame and would be drawn over each other if both
    // held text.
    auto remark = label(*remarks->contentView(), {15, 24, Width - 30, 26}, 17.5, "Ardane-Bold");
    auto gateStatus = label(*remarks->contentView(), {15, 24, Width - 30, 26}, 17.5, "Ardane-Bold", CustomColor::mintColor());

    // The lines are stacked by hand: the last starts at 106 and ends at 128, inside the row's 132.
    // Making a line taller means moving those below it and raising the height. Date and time share
    // one line, the date ending at 135 and the time starting at 140.
    auto detail = cell(132);
    auto airport = label(*detail->contentView(), {15, 8, Width - 30, 26}, 22, "Ardane-Medium");
    auto airline = label(*detail->contentView(), {15, 36, Width - 30, 22}, 17.5);
    auto checkin = label(*detail->contentView(), {15, 60, Width - 30, 22}, 17.5);
    auto date = label(*detail->contentView(), {15, 84, 120, 22}, 17.5);
    auto time = label(*detail->contentView(), {140, 84, 80, 22}, 17.5, "Ardane-Bold");
    auto gate = label(*detail->contentView(), {15, 106, Width - 30, 22}, 17.5);

    auto waiting = cell(50);
    auto waitingTitle = fittingTitle(*waiting->contentView(), {15, 12, 200, 26});
    // Starts at 200 although the title's frame runs to 215. Right alignment keeps a short time at
    // the far edge, 305, away from the title.
    auto waitingTime = label(*waiting->contentView(), {200, 12, Width - 215, 26}, 17.5, "Ardane-Bold", CustomColor::mintColor());
    waitingTime->setTextAlignment(ui::TextAlignment::Right);

    auto weather = cell(50);
    auto weatherTitle = fittingTitle(*weather->contentView(), {15, 12, 200, 26});
    // The temperature starts at 250, exactly where the 40-point picture placed at 210 ends, so
    // moving one means moving the other.
    auto temperature = label(*weather->contentView(), {250, 12, 50, 26}, 17.5, "Ardane-Bold");
    auto weatherImage = weather->contentView()->addSubview(std::make_shared<WeatherImageView>(ui::Rect{210, 5, 40, 40}));

    auto reference = cell(50);
    auto referenceTitle = label(*reference->contentView(), {15, 12, 130, 26}, 17.5);
    auto referenceText = label(*reference->contentView(), {140, 12, 110, 26}, 17.5, "Ardane-Bold", CustomColor::mintColor());
    // The add button covers 225 to 305, overlapping both the reference text, which ends at 250,
    // and the edit button, which starts at 260. The layout thus suits either the add button alone
    // or the text with the edit button. No title is set on it here.
    auto add = reference->contentView()->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 95, 10, 80, 30}));
    add->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    auto edit = reference->contentView()->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 60, 10, 45, 30}));
    edit->setTitle("✎", ui::ControlStateNormal);
    edit->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);

    // Placed at CoverHeight so that it begins directly under the cover, covering 180 to 270 when
    // put in the page's coordinates.
    auto future = std::make_shared<ui::View>(ui::Rect{0, CoverHeight, Width, 90});
    future->setBackgroundColor(CustomColor::backgroundColor());
    auto futureText = label(*future, {20, 10, Width - 40, 70}, 17.5);
    futureText->setNumberOfLines(3);
    futureText->setTextAlignment(ui::TextAlignment::Center);

    // The parts are handed over only to a detail page. For another owner or null the cast gives
    // null, and the caller gets just the root with its table.
    if (auto* page = dynamic_cast<MyFlightDetailController*>(owner)) {
        page->tableView = table;
        page->coverContainerView = cover;
        page->coverImageView = coverImage;
        page->airportNameLabel = route;
        page->remarksCell = remarks;
        page->remarkTitleLabel = remarkTitle;
        page->remarkLabel = remark;
        page->gateStatusLabel = gateStatus;
        page->flightDetailCell = detail;
        page->airportName = airport;
        page->airlineLabel = airline;
        page->checkinLabel = checkin;
        page->dateLabel = date;
        page->timeLabel = time;
        page->gateLabel = gate;
        page->watingTimeCell = waiting;
        page->waitingTimeTitleLabel = waitingTitle;
        page->waitingTimeLabel = waitingTime;
        page->weatherCell = weather;
        page->weatherTitleLabel = weatherTitle;
        page->temperatureLabel = temperature;
        page->weatherImageView = weatherImage;
        page->referenceCell = reference;
        page->referenceTitleLabel = referenceTitle;
        page->referenceLabel = referenceText;
        page->addReferenceButton = add;
        page->editReferenceButton = edit;
        page->futureFlightView = future;
        page->futureFlightLabel = futureText;
        // Both buttons lead to the same editor, which fills in whatever reference the flight has
        // at the time of the tap.
        add->addTarget(page, [page](ui::Control&) { page->addReference(); }, ui::ControlEventTouchUpInside);
        edit->addTarget(page, [page](ui::Control&) { page->addReference(); }, ui::ControlEventTouchUpInside);
    }
    // The root is the one top-level object returned; the separate parts travel through the page's
    // members set above.
    return {root};
}

} // namespace

// Registers the builder under its name once. Later calls find the name and do nothing, so this may
// be called repeatedly, and a builder registered earlier under that name is kept.
void registerMyFlightDetailControllerNib()
{
    if (!ui::Nib::exists("MyFlightDetailController"))
        ui::Nib::registerBuilder("MyFlightDetailController", build);
}
