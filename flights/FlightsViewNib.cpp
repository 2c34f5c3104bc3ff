// The interface file "FlightsView": the phone board on the screen grey. A top bar with the back
// button, the title and the future-flight button; the search bar; the direction and day buttons
// as mint-edged pills with a small chevron at their right end; then the list with its column headers (departures and
// arrivals stacked in one place), the loading spinner over the list, and the day picker waiting
// below the screen.

#include "flights/FlightsViewController.h"

#include "core/CustomColor.h"
#include "core/TitleLabel.h"
#include "flights/FlightsCell.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;

// Draws the mint angle in one of two shapes: 10 x 6 pointing down for the pills, 12 x 20 pointing
// left for the back button. The end points stay at least 1 point from the edges, half the line
// width of 2, so the stroke is not cut off there.
std::shared_ptr<ui::Image> chevron(bool down)
{
    return ui::Image::drawn({down ? 10.0 : 12.0, down ? 6.0 : 20.0}, 2, [down](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        if (down) {
            c.strokeLine({1, 1}, {5, 5});
            c.strokeLine({5, 5}, {9, 1});
        } else {
            c.strokeLine({10, 1}, {2, 10});
            c.strokeLine({2, 10}, {10, 19});
        }
    });
}

std::shared_ptr<ui::Image> plus()
{
    return ui::Image::drawn({18, 18}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(CustomColor::mintColor());
        c.setLineWidth(2);
        // Inset by 1, half the line width, so the ring's outer edge just touches the 18-point
        // picture. The two arms run from 5 to 13 and cross at its centre, (9, 9).
        c.strokeEllipse({1, 1, 16, 16});
        c.strokeLine({9, 5}, {9, 13});
        c.strokeLine({5, 9}, {13, 9});
    });
}

// Adds a button with round ends to the parent and returns it without a title. Both the direction
// and the day button are made here, so a change of style reaches both.
std::shared_ptr<ui::Button> pill(ui::View& parent, ui::Rect frame)
{
    auto button = parent.addSubview(std::make_shared<ui::Button>(frame));
    // Half the height makes the ends half circles: 18 for the 36-point pills.
    button->setCornerRadius(frame.size.height / 2);
    button->setBorderWidth(1);
    button->setBorderColor(CustomColor::mintColor());
    button->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(CustomColor::mintColor(), ui::ControlStateHighlighted);
    // The chevron sits at the pill's right end, apart from the centred title.
    auto mark = button->addSubview(std::make_shared<ui::ImageView>(chevron(true)));
    // In a 148 x 36 pill the mark lies at x = 124, y = 15, which leaves 14 points to the right
    // edge. The flexible left margin keeps that distance if the pill widens.
    mark->setFrame({frame.size.width - 24, (frame.size.height - 6) / 2, 10, 6});
    mark->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    // Lets a touch on the chevron count as a touch on the button.
    mark->setUserInteractionEnabled(false);
    return button;
}

// The column headers; their frames follow the columns of the "FlightsCell" row.
std::shared_ptr<ui::View> headers(int firstTag)
{
    // The order here fixes each label's tag and the centred index below, so a column moved or
    // added also means changing the loop's count and those numbers.
    static constexpr FlightsCell::Column Columns[] = {FlightsCell::TimeColumn, FlightsCell::AirportColumn,
                                                      FlightsCell::FlightColumn, FlightsCell::GateColumn,
                                                      FlightsCell::RemarksColumn};
    auto row = std::make_shared<ui::View>(ui::Rect{0, 0, Width, 24});
    row->setBackgroundColor(ui::Color::rgb255(25, 25, 25));
    row->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    for (int i = 0; i < 5; ++i) {
        auto label = row->addSubview(std::make_shared<ui::Label>(ui::Rect{Columns[i].x, 0, Columns[i].width, 24}));
        // Departures start at 11 and arrivals at 21, giving tags 11 to 15 and 21 to 25. The first
        // tags must stay at least five apart, or viewWithTag could find a label of the other row.
        // The labels get no text here.
        label->setTag(firstTag + i);
        label->setFont(ui::Font::fontWithName("Ardane-Bold", 11));
        label->setTextColor(ui::Color::rgb255(150, 150, 150));
        label->setAdjustsFontSizeToFitWidth(true);
        // A long heading may shrink to 70 percent, from 11 to 7.7 points, before it is cut.
        label->setMinimumScaleFactor(0.7);
        // Index 3 is the gate column, the one heading that is centred.
        if (i == 3)
            label->setTextAlignment(ui::TextAlignment::Center);
    }
    return row;
}

// Lays the screen out for 320 x 568 and leaves other sizes to the autoresizing masks. The order of
// adding is the stacking order: the search bar comes after the top bar it slides over, and the day
// picker comes last so that it covers the list when it rises.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setBackgroundColor(CustomColor::backgroundColor());
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    // The bands follow one another from the top: 20 points for the status bar, the top bar to 64,
    // the search bar to 104, the pills from 112 to 148, the list from 160.
    auto topBar = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, 20, Width, 44}));
    topBar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    auto back = topBar->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, 44, 44}));
    back->setImage(chevron(false), ui::ControlStateNormal);
    // 50 points are left free on both sides, so the title clears the 44-point buttons and stays
    // centred on the screen.
    auto title = topBar->addSubview(std::make_shared<TitleLabel>(ui::Rect{50, 0, Width - 100, 44}));
    title->setTag(1);
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    auto future = topBar->addSubview(std::make_shared<ui::Button>(ui::Rect{Width - 44, 0, 44, 44}));
    future->setImage(plus(), ui::ControlStateNormal);
    future->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    // Opaque and full width: with the keyboard up the bar slides over the top bar.
    auto search = root->addSubview(std::make_shared<NewCustomSearchBar>(ui::Rect{0, 64, Width, 40}));
    search->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    search->setBackgroundColor(CustomColor::backgroundColor());

    // The two pills fill the width with equal gaps: 8 + 148 + 8 + 148 + 8 = 320.
    auto direction = pill(*root, {8, 112, 148, 36});
    direction->setSelected(true); // the board opens on departures
    auto day = pill(*root, {164, 112, 148, 36});

    // 568 - 140 = 428 points high, so it ends at 588. The table's 404 points and the 24 of the
    // headers add up to the same 428; change these heights together.
    auto container = root->addSubview(std::make_shared<ui::View>(ui::Rect{0, 160, Width, Height - 140}));
    container->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Keeps what reaches outside the container from being drawn over the pills above it.
    container->setClipsToBounds(true);
    auto depHeaders = container->addSubview(headers(11));
    auto arrHeaders = container->addSubview(headers(21));
    // Both header rows share one frame, so one must be transparent. Arrivals are hidden to agree
    // with the direction button, which starts selected.
    arrHeaders->setAlpha(0);
    auto table = container->addSubview(std::make_shared<ui::TableView>(ui::Rect{0, 24, Width, Height - 164}));
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(CustomColor::backgroundColor());
    table->setSeparatorColor(ui::Color::rgb255(55, 55, 55));
    table->setSeparatorInset({0, 8, 0, 0});
    table->setRowHeight(FlightsCell::Height);
    // The container reaches below the screen's edge by the status bar's height; the last row
    // can still be scrolled into view.
    table->setContentInset({0, 0, 20, 0});

    auto loading = container->addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::Rect{Width / 2 - 20, 70, 40, 40}));
    // Flexible margins on both sides keep the spinner centred when the container widens.
    loading->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin);
    loading->setColor(CustomColor::mintColor());
    loading->setHidden(true);
    // The text is a child of the spinner and so is hidden and shown with it. It is wider than its
    // parent: from -80 to 120, its middle is at 20, the middle of the 40-point spinner, and it
    // starts 2 points below it. The spinner must therefore not clip its subviews.
    auto loadingText = loading->addSubview(std::make_shared<ui::Label>(ui::Rect{-80, 42, 200, 20}));
    loadingText->setTag(2);
    loadingText->setFont(ui::Font::fontWithName("Ardane-Regular", 13));
    loadingText->setTextColor(CustomColor::mintColor());
    loadingText->setTextAlignment(ui::TextAlignment::Center);

    // Must come before the picker is made, as the picker's views come from that interface file.
    registerFlightsViewDatePickerNib();
    auto picker = root->addSubview(std::make_shared<FlightsViewDatePicker>(ui::Rect{0, Height, Width, 260}));
    // The fixed bottom margin keeps the picker just below the screen at other heights: if the root
    // grows from 568 to 667, the picker's top moves to 667 as well.
    picker->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    // Without a board as owner the views are returned with no outlets and no actions. The actions
    // hold a plain pointer to the board, so they must not run after it is gone.
    if (auto* board = dynamic_cast<FlightsViewController*>(owner)) {
        board->setTitleLabel(title);
        board->setTopSwipeView(topBar);
        board->mTable = table;
        board->mLoading = loading;
        board->departuresButton = direction;
        board->depHeadersView = depHeaders;
        board->arrHeadersView = arrHeaders;
        board->dataContainerView = container;
        board->customSearchBarView = search;
        board->datePickerButton = day;
        board->flightViewDatePicker = picker;
        board->backButton = back;
        direction->addTarget(board, [board](ui::Control&) { board->departuresClick(); }, ui::ControlEventTouchUpInside);
        day->addTarget(board, [board](ui::Control&) { board->showDatePickerClick(); }, ui::ControlEventTouchUpInside);
        back->addTarget(board, [board](ui::Control&) { board->dismissController(); }, ui::ControlEventTouchUpInside);
        // The future-flight button has no outlet; this action is its one link to the board.
        future->addTarget(board, [board](ui::Control&) { board->futureFlightsClick(); }, ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerFlightsViewNib()
{
    // Keeps the first registration, so the function may be called repeatedly.
    if (!ui::Nib::exists("FlightsView"))
        ui::Nib::registerBuilder("FlightsView", build);
}
