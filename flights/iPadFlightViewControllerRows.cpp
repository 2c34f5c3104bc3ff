// The tablet flight screen's rows, row taps, search and keyboard handling.

#include "flights/iPadFlightViewController.h"

#include "core/StorageManager.h"
#include "core/TableViewCellColors.h"
#include "core/TabletShell.h"
#include "core/Utils.h"
#include "core/ViewSizes.h"
#include "core/iPadTabBar.h"
#include "flights/FlightFilter.h"
#include "flights/iPadFlightCell.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"

#include <unicode/unistr.h>

#include <algorithm>

using foundation::localizedString;

namespace {

constexpr double SearchSlideDuration = 0.3;
// Where the column headers sit while the search bar is away.
constexpr double HeadersTop = 138;

// clickedButtonAtIndex acts on AddFlightTag alone; the other two alerts just inform, and their
// answer does no more than clear the row's selection.
enum AlertTag { FinishedFlightTag = -1, TrackedFlightTag = 0, AddFlightTag = 1 };

std::string lowercased(const std::string& text)
{
    std::string out;
    // ICU lowers letters beyond ASCII too, which a byte-wise tolower would miss in UTF-8.
    // toUTF8String appends, so out has to start empty.
    icu::UnicodeString::fromUTF8(text).toLower().toUTF8String(out);
    return out;
}

// The height of the tablet tab bar's own bar, which the keyboard's frame already covers; 0 without one.
double tabBarHeight()
{
    auto* owner = dynamic_cast<TabletTabBarOwner*>(ui::Application::shared().delegate());
    iPadTabBar* bar = owner ? owner->mTabBar() : nullptr;
    return bar && bar->customTabBarView() ? height(*bar->customTabBarView()) : 0;
}

} // namespace

// --- Table ---------------------------------------------------------------------------------------

int iPadFlightViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

int iPadFlightViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // mFilteredData is the list's one source: the row count, the cells, taps and visibleCell all
    // index into it. After a change to it the table must be reloaded, or rows and flights no
    // longer match.
    return int(mFilteredData.size());
}

std::shared_ptr<ui::TableViewCell> iPadFlightViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  ui::IndexPath indexPath)
{
    // A reused cell still carries what its last row set, so colour, direction, flight and marker
    // are set anew below. If the nib gives no cell either, a plain empty one goes back to the
    // table.
    auto cell = tableView.dequeueReusableCell<iPadFlightCell>(iPadFlightCell::ReuseIdentifier);
    if (!cell)
        cell = iPadFlightCell::loadFromNib(this);
    if (!cell)
        return std::make_shared<ui::TableViewCell>();
    ui::Color colour = indexPath.row % 2 ? TableViewCellColors::oddColor() : TableViewCellColors::evenColor();
    if (ui::View* background = cell->backgroundView()) {
        background->setBackgroundColor(colour);
    } else {
        auto view = std::make_shared<ui::View>();
        view->setBackgroundColor(colour);
        cell->setBackgroundView(view);
    }
    cell->setArrival(!isDepartures());
    bool inList = indexPath.row >= 0 && indexPath.row < int(mFilteredData.size());
    cell->setFlight(inList ? mFilteredData[std::size_t(indexPath.row)] : nullptr);
    cell->setMy(false);
    if (const FlightRef& flight = cell->flight()) {
        std::string id = flight->uniqueID();
        if (std::ranges::any_of(mArrayMyFlights, [&id](const MyFlightRef& my) { return my->uniqueID() == id; }))
            cell->setMy(true);
    }
    return cell;
}

// Finds a flight's cell through its place in the filtered list. The result is null when the filter
// hides the flight, when there is no table, or when the row has no iPadFlightCell to give; callers
// must test it.
std::shared_ptr<iPadFlightCell> iPadFlightViewController::visibleCell(const FlightRef& flight)
{
    auto row = std::ranges::find(mFilteredData, flight);
    if (!tableRoutes || row == mFilteredData.end())
        return nullptr;
    auto path = ui::IndexPath::indexPathForRow(int(row - mFilteredData.begin()), 0);
    return std::dynamic_pointer_cast<iPadFlightCell>(tableRoutes->cellForRowAtIndexPath(path));
}

// Sorts a tap into three cases: a flight with status "D" or "A" is finished, one already stored is
// refused as a repeat, and for the rest the user is asked. The order counts: a finished flight
// gets its notice even if it is tracked.
void iPadFlightViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= int(mFilteredData.size()))
        return;
    const Flight& flight = *mFilteredData[std::size_t(indexPath.row)];
    std::string status = flight.status();
    // The alerts with one button give it as their cancel button: index 0 either way.
    if (status == "D" || status == "A") {
        showAlert({}, true, localizedString(status == "D" ? "flights.departed" : "flights.arrived"), FinishedFlightTag,
                  localizedString("close"), std::nullopt);
    } else if (StorageManager::sharedStorageManager().hasInMyFlights(flight.flight_id(), flight.flight_date(),
                                                                      flight.arr_dep() == "D")) {
        showAlert({}, true, localizedString("flights.repeat"), TrackedFlightTag, localizedString("ok"), std::nullopt);
    } else {
        // The answer arrives later in clickedButtonAtIndex, so the tapped flight is noted before
        // the question opens.
        mTapped = TappedFlight(flight);
        showAlert({}, true, localizedString("add.flight"), AddFlightTag, localizedString("no"), localizedString("yes"));
    }
}

void iPadFlightViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex)
{
    if (alertView.tag() == AddFlightTag) {
        // Windows may have come in while the question was open: the flight is found again by its
        // identity, not by its row; a flight gone from the day is not added.
        FlightRef flight = buttonIndex == 1 && mTapped ? mTapped->refind(mArrayRoutes) : nullptr;
        // Cleared after refind has used it and on either answer, so a later alert can't act on an
        // old tap.
        mTapped.reset();
        if (flight) {
            // Stored before the refresh, because a good report rereads storage. The marker is set
            // by hand below, as the table isn't reloaded here.
            StorageManager::sharedStorageManager().setMyFlight(*flight);
            refreshMyFlights();
            if (auto cell = visibleCell(flight))
                cell->setMy(true);
        }
    }
    if (tableRoutes)
        if (auto selected = tableRoutes->indexPathForSelectedRow())
            tableRoutes->deselectRowAtIndexPath(*selected, true);
}

// --- Filter --------------------------------------------------------------------------------------

void iPadFlightViewController::_filterFlightsWithString(const std::optional<std::string>& text)
{
    // No text counts as an empty filter. The filter runs even for unchanged text, since
    // mArrayRoutes may hold other flights than last time; the caller reloads the table.
    std::string wanted = text.value_or(std::string());
    if (wanted != mFilterString)
        mFilterString = std::move(wanted);
    mFilteredData = FlightFilter::filter(mArrayRoutes, mFilterString);
}

void iPadFlightViewController::searchBar(ui::SearchBar*, const std::string& textDidChange)
{
    _filterFlightsWithString(textDidChange);
    reloadTable();
}

void iPadFlightViewController::searchBarSearchButtonClicked(ui::SearchBar* searchBar)
{
    if (searchBar)
        searchBar->searchField()->resignFirstResponder();
}

void iPadFlightViewController::_configureSearchBar()
{
    if (!searchBarView)
        return;
    std::string day;
    switch (dayIndex()) {
    case 0: day = localizedString("today"); break;
    case 1: day = localizedString("tomorrow"); break;
    default: {
        // The day after tomorrow goes by its weekday name, so on a Monday the hint ends with the
        // word for Wednesday. The formatter uses the home time zone, as the day's start does; in
        // another zone the name could be a neighbour's.
        foundation::DateFormatter weekday("EEEE", Utils::homeTimeZone());
        day = weekday.string(Utils::homeDayStart(2, foundation::Date::now()));
        break;
    }
    }
    std::string direction = localizedString(isDepartures() ? "departures" : "arrivals");
    searchBarView->setPlaceholder(localizedString("flights.search.placeholder.format") + " " + lowercased(direction) + " "
                                  + lowercased(day));
}

// --- Search mode ---------------------------------------------------------------------------------

double iPadFlightViewController::topPosition() const
{
    // 60 is the nib's status bar and title bar, 20 + 40; 40 is the title bar alone. Search mode
    // moves the board up to this line.
    return Utils::isiOS7() ? 60 : 40;
}

// Keeps the table's x and width and fits it between the headers and the gap under it. Entering
// search in the nib's layout gives 964 - 0 - 168 = 796. The table must exist; both callers test
// that first.
ui::Rect iPadFlightViewController::tableFrame(double headersBottom, double routesHeight, double gapBelow) const
{
    ui::Rect frame = tableRoutes->frame();
    frame.origin.y = headersBottom;
    frame.size.height = routesHeight - gapBelow - headersBottom;
    return frame;
}

void iPadFlightViewController::searchButtonAction()
{
    if (mSearching || !viewRoutes || !searchBarView || !selectorsView || !tableRoutes)
        return;
    // Set before anything moves: from here on the keyboard handlers and showMyFlight place the
    // board at topPosition.
    mSearching = true;
    // The bar starts just past the board's right edge, where the board clips it, level with the
    // foot of the selectors; the animation then brings it in to x 0.
    setOrigin(*searchBarView, {width(*viewRoutes), height(*selectorsView)});
    viewRoutes->addSubview(searchBarView);

    double top = topPosition();
    double routesHeight = height(*view()) - top;
    double gapBelow = height(*viewRoutes) - maxY(*tableRoutes);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ui::Animation::animate(
        SearchSlideDuration,
        [&] {
            for (const auto& headers : {viewHeaderArrivals, viewHeaderDepartures})
                if (headers)
                    setY(*headers, maxY(*searchBarView));
            viewRoutes->setFrame({x(*viewRoutes), top, width(*viewRoutes), routesHeight});
            setY(*selectorsView, 0);
            setX(*searchBarView, 0);
            tableRoutes->setFrame(
                tableFrame(viewHeaderDepartures ? maxY(*viewHeaderDepartures) : y(*tableRoutes), routesHeight, gapBelow));
            if (cancelSearchButton)
                cancelSearchButton->setAlpha(1);
            if (searchButton)
                searchButton->setAlpha(0);
        },
        [weak](bool) {
            // The keyboard is called up when the slide is over, since _keyboardWillShow sets the
            // board's frame itself. The screen may be gone by then, hence the weak pointer.
            auto self = std::static_pointer_cast<iPadFlightViewController>(weak.lock());
            if (self && self->searchBarView)
                self->searchBarView->searchField()->becomeFirstResponder();
        });
}

void iPadFlightViewController::cancelSearchButtonAction()
{
    if (!mSearching || !viewRoutes || !searchBarView || !selectorsView || !tableRoutes)
        return;
    // Must be cleared before the keyboard goes: _keyboardWillHide picks the board's top from it.
    mSearching = false;
    bool resigned = searchBarView->searchField()->resignFirstResponder();
    searchBarView->setText({});
    if (resigned) {
        // The keyboard's leaving has just moved the board below the panel; it slides from the top.
        ui::Animation::removeAllAnimations(*viewRoutes);
        setY(*viewRoutes, topPosition());
    }
    _filterFlightsWithString(std::nullopt);
    reloadTable();

    double top = viewMyFlightPanel ? maxY(*viewMyFlightPanel) : topPosition();
    double routesHeight = height(*view()) - top;
    double gapBelow = height(*viewRoutes) - maxY(*tableRoutes);
    ui::Animation::animate(SearchSlideDuration, [&] {
        viewRoutes->setFrame({x(*viewRoutes), top, width(*viewRoutes), routesHeight});
        setY(*selectorsView, 0);
        // 138 is the foot of the search bar's place in the nib: 94 for the selectors and 44 for
        // the heading.
        for (const auto& headers : {viewHeaderArrivals, viewHeaderDepartures})
            if (headers)
                setY(*headers, HeadersTop);
        setX(*searchBarView, width(*viewRoutes));
        tableRoutes->setFrame(
            tableFrame(viewHeaderArrivals ? maxY(*viewHeaderArrivals) : y(*tableRoutes), routesHeight, gapBelow));
        if (cancelSearchButton)
            cancelSearchButton->setAlpha(0);
        if (searchButton)
            searchButton->setAlpha(1);
    });
}

// --- Keyboard ------------------------------------------------------------------------------------

void iPadFlightViewController::_keyboardWillShow(const foundation::Notification& notification)
{
    if (!isViewLoaded() || !viewRoutes)
        return;
    double top = mSearching ? topPosition() : (viewMyFlightPanel ? maxY(*viewMyFlightPanel) : topPosition());
    // The keyboard's height already takes in the tab bar's strip, so that is added back and not
    // counted twice. In a 1024-point view with top 60, a 264-point keyboard and a 49-point bar
    // leave 1024 - 60 - 264 + 49 = 749.
    double routesHeight =
        height(*view()) - top - ui::Keyboard::endFrameOf(notification).size.height + tabBarHeight();
    auto routes = viewRoutes;
    ui::Animation::animate(ui::Keyboard::durationOf(notification),
                           [&] { routes->setFrame({x(*routes), top, width(*routes), routesHeight}); });
}

void iPadFlightViewController::_keyboardWillHide(const foundation::Notification& notification)
{
    if (!isViewLoaded() || !viewRoutes)
        return;
    // The board gets the full height down to the view's foot again; neither keyboard nor tab bar
    // counts now.
    double top = mSearching ? topPosition() : (viewMyFlightPanel ? maxY(*viewMyFlightPanel) : topPosition());
    ui::Rect frame{x(*viewRoutes), top, width(*viewRoutes), height(*view()) - top};
    viewRoutes->setFrame(frame);
    auto routes = viewRoutes;
    ui::Animation::animate(ui::Keyboard::durationOf(notification), [&] { routes->setFrame(frame); });
}
