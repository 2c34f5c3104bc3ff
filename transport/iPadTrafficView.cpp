/*
 * Searches trips between one stop and QXA in both directions at once, with a TravelProposalList
 * and a table for each. getTravel starts both searches; each reply is offered to the lists in
 * turn, and the one that owns the request takes it. updateRoutes then filters that list, reloads
 * its table and may ask for a further page, whose reply comes back the same way. The airport
 * switch only filters again, while the day switch restarts the search. Changing the type cancels
 * both searches, empties the tables and loads that type's saved stop.
 */
#include "transport/iPadTrafficView.h"

#include "core/CustomColor.h"
#include "core/TableViewCellColors.h"
#include "core/TextFieldBackground.h"
#include "core/Utils.h"
#include "info/iPadWebViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Nib.h"
#include "transport/AutocompleteView.h"
#include "transport/TrafficRequest.h"
#include "transport/iPadTrafficCell.h"

using foundation::localizedString;

namespace {

// Does nothing when the holder is null, has no view with this tag, or has one that is not a label,
// so callers need not check.
void setText(ui::View* holder, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Label*>(holder ? holder->viewWithTag(tag) : nullptr))
        label->setText(text);
}

void setX(ui::View& view, double x)
{
    ui::Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

} // namespace

iPadTrafficView::iPadTrafficView(ui::Rect frame)
    : ui::View(frame)
    , m_listTo(TravelProposalList::Layout::Tablet, this)
    , m_listFrom(TravelProposalList::Layout::Tablet, this)
{
}

iPadTrafficView::~iPadTrafficView()
{
    // The lists were given a plain pointer to this view, so their requests are stopped before it
    // goes.
    m_listTo.cancel();
    m_listFrom.cancel();
    // The indicator lies on the hub's view while it shows.
    if (viewIndicator)
        viewIndicator->removeFromSuperview();
}

std::shared_ptr<iPadTrafficView> iPadTrafficView::loadFromNib()
{
    registeriPadTrafficViewNib();
    auto view = std::dynamic_pointer_cast<iPadTrafficView>(ui::Nib::loadFirst(NibName, nullptr));
    // Run here, once the builder has connected the outlets it uses. A null view is passed on to
    // the caller.
    if (view)
        view->awakeFromNib();
    return view;
}

TravelSearch iPadTrafficView::currentSearch(bool fromQXA) const
{
    // Without a day switch the search is for today, and without an airport switch it is
    // unfiltered, so this can be called before either exists.
    const int day = m_switchDay ? m_switchDay->selected() : 0;
    const bool airportOnly = switchAirport && switchAirport->isOn();
    return {m_trains ? "train" : "bus", fromQXA, day, airportOnly};
}

// --- Loading ---------------------------------------------------------------------------------------

void iPadTrafficView::awakeFromNib()
{
    for (TravelProposalList* list : {&m_listTo, &m_listFrom}) {
        list->clear();
        list->setLastShown(0);
    }
    // The order of the titles gives the day number that currentSearch passes on: 0 for today, 1
    // for tomorrow.
    m_switchDay = iPadSwitch::switchInView(viewDayButtons.get(), this,
                                           {localizedString("today"), localizedString("tomorrow")});
    for (auto& [label, key] : {std::pair{labelToQXA.get(), "traffic.tofrom.Qxa"}, {labelFromQXA.get(), "traffic.tofrom.Qxa"},
                               {labelTo.get(), "traffic.tofrom.to.ipad"}, {labelFrom.get(), "traffic.tofrom.from.ipad"}}) {
        // The fitted width matters beyond looks: placeHeadings adds up these frames to centre the
        // headings.
        label->setText(localizedString(key));
        label->sizeToFit();
    }
    fieldSearch->setPlaceholder(localizedString("traffic.filter.search"));
    TextFieldBackground::addBackground(*fieldSearch);
    static constexpr std::pair<int, const char*> headings[] = {
        {HeaderDepTag, "traffic.table.header.dep"},         {HeaderTrainTag, "train.table.header.train"},
        {HeaderBusTag, "bus.table.header.bus"},             {HeaderRemarksTag, "traffic.table.header.remarks"},
        {HeaderArrivalTag, "traffic.table.header.arrival"}};
    // Both headers use the same tags, and each holds the train and the bus heading; setTrains
    // shows one of the two.
    for (ui::View* header : {viewHeaderToQXA.get(), viewHeaderFromQXA.get()})
        for (auto [tag, key] : headings)
            setText(header, tag, localizedString(key));
    switchAirport->setOnTintColor(CustomColor::switchOnColor());
}

// --- Type and search -------------------------------------------------------------------------------

void iPadTrafficView::setTrains(bool trains)
{
    // Must come before the type changes, since the steps below load the new type's stop into the
    // criteria. With no stop chosen there is nothing worth keeping.
    if (!criteria().stopId.empty())
        saveTrafficSearchCriteria();
    // A search of the old type must not fill the new type's tables.
    m_listTo.cancel();
    m_listFrom.cancel();
    m_trains = trains;
    Utils::setSettings("TrafficCurrentKey", type());
    clearSearch();
    clearTables();

    const std::string kind = localizedString(m_trains ? "train.tofrom.train" : "bus.tofrom.bus");
    for (ui::Label* label : {labelTrafficTo.get(), labelTrafficFrom.get()}) {
        label->setText(kind);
        label->sizeToFit();
    }
    // Only now do the kind labels have their new widths; placed earlier, the headings would be
    // centred for the old type's words.
    placeHeadings();
    labelAirport->setText(localizedString(type() + ".filter.airport"));
    for (ui::View* header : {viewHeaderToQXA.get(), viewHeaderFromQXA.get()}) {
        if (ui::View* train = header->viewWithTag(HeaderTrainTag))
            train->setHidden(!m_trains);
        if (ui::View* bus = header->viewWithTag(HeaderBusTag))
            bus->setHidden(m_trains);
    }
    if (viewBusPrices)
        viewBusPrices->setHidden(m_trains);
    for (ui::View* footer : {viewFooterToQXA.get(), viewFooterFromQXA.get()})
        setText(footer, FooterLabelTag, localizedString("traffic.loadingmore"));
    removeFooter(true);
    removeFooter(false);
    // Only the height changes: the bottom edge is put at RoutesBottom wherever the top lies.
    ui::Rect routes = viewRoutes->frame();
    routes.size.height = RoutesBottom - routes.origin.y;
    viewRoutes->setFrame(routes);

    // A saved record can load and still have no stop, so both are checked. The airport switch is
    // set before getTravel because currentSearch reads it from the switch; a choice never made
    // counts as off.
    if (loadTrafficSearchCriteria() && !criteria().stopId.empty()) {
        switchAirport->setOn(criteria().isAirportOnly.value_or(false));
        getTravel();
    } else {
        showNoDataText(localizedString(type() + ".nodata"), true);
    }
}

// Each heading is three labels in a row, 5 points apart. The left one is centred in the left half
// with its two gaps counted: for a width of 768 and labels of 200 together, (384 - 210) / 2 = 87
// points remain on either side.
void iPadTrafficView::placeHeadings()
{
    const double width = bounds().width();
    const auto place = [](double x, std::initializer_list<ui::Label*> labels) {
        for (ui::Label* label : labels) {
            setX(*label, x);
            x += label->frame().width() + 5;
        }
    };
    const auto sum = [](std::initializer_list<ui::Label*> labels) {
        double total = 0;
        for (ui::Label* label : labels)
            total += label->frame().width();
        return total;
    };
    // The label lists are named because each is used twice, for its sum and for the placing.
    const auto to = {labelTrafficTo.get(), labelTo.get(), labelToQXA.get()};
    const auto from = {labelTrafficFrom.get(), labelFrom.get(), labelFromQXA.get()};
    place((width / 2 - (sum(to) + 10)) / 2, to);
    place((3 * width / 2 - sum(from)) / 2, from);
}

bool iPadTrafficView::isSearching() const
{
    return m_listTo.isLoading() || m_listFrom.isLoading();
}

// Does nothing while either direction is loading or when no stop is chosen. A caller that wants to
// replace a running search must go through restartTravel.
void iPadTrafficView::getTravel()
{
    if (isSearching())
        return;
    TrafficStationSearchCriteria& stop = criteria();
    if (stop.stopId.empty())
        return;
    m_listTo.setLastShown(0);
    m_listFrom.setLastShown(0);
    closeKeyboard();
    fieldSearch->setText(stop.stopName);
    labelDestinationToQXA->setText(stop.stopName + " - QXA");
    labelDestinationFromQXA->setText("QXA - " + stop.stopName);
    // Saved before the network check, so the stop is remembered even when the search cannot start.
    saveTrafficSearchCriteria();
    showAutocomplete(false);
    // Also takes away an old message and brings the tables back, so the no-connection text below
    // has to be set after it.
    showIndicator(true, false);
    if (!foundation::Reachability::isInternetReachable()) {
        showIndicator(false, false);
        showNoDataText(localizedString("traffic.noconnection"), true);
        return;
    }
    // One moment is read for both searches, so the two directions cannot start from different
    // times.
    const foundation::Date now = foundation::Clock::now();
    m_listFrom.search(currentSearch(true), stop.stopId, now);
    m_listTo.search(currentSearch(false), stop.stopId, now);
}

void iPadTrafficView::restartTravel()
{
    // Without the cancels getTravel would see a search under way and return at once, and the old
    // day's trips would stay.
    m_listTo.cancel();
    m_listFrom.cancel();
    getTravel();
}

void iPadTrafficView::switchChanged(iPadSwitch*)
{
    // The other day replaces any search under way.
    restartTravel();
}

foundation::Date iPadTrafficView::getStartDate() const
{
    return TravelProposalList::startTime(foundation::Clock::now(), m_switchDay ? m_switchDay->selected() : 0);
}

foundation::DateComponents iPadTrafficView::componentsOfDate(foundation::Date date)
{
    // Day and hour are taken in the home time zone, so a tablet set to another zone still gets
    // local times.
    return foundation::Calendar::gregorian(Utils::homeTimeZone()).components(date);
}

foundation::Date iPadTrafficView::roundDownToNearsetQuarter(foundation::Date date)
{
    return TravelProposalList::startTime(date, 0);
}

bool iPadTrafficView::loadTrafficSearchCriteria()
{
    return TrafficStationSearchCriteria::loadTrafficSearchCriteria(criteria(), type());
}

bool iPadTrafficView::saveTrafficSearchCriteria()
{
    // The archive's keys follow the setting.
    Utils::setSettings("TrafficCurrentKey", type());
    return TrafficStationSearchCriteria::saveTrafficSearchCriteria(criteria(), type());
}

void iPadTrafficView::clearSearch()
{
    // Clears only what is on screen; the criteria keep their stop, so the saved choice is not
    // lost.
    closeKeyboard();
    fieldSearch->setText({});
    if (viewAutocomplete)
        viewAutocomplete->setHidden(true);
    labelDestinationToQXA->setText({});
    labelDestinationFromQXA->setText({});
}

void iPadTrafficView::clearTables()
{
    m_listTo.clear();
    m_listFrom.clear();
    // The tables must be reloaded after the lists are emptied, or they would go on showing rows
    // that no longer have a trip behind them.
    updateRoutes(true);
    updateRoutes(false);
}

// --- Stop field and switches -----------------------------------------------------------------------

void iPadTrafficView::closeKeyboard()
{
    if (fieldSearch)
        fieldSearch->resignFirstResponder();
}

void iPadTrafficView::showAutocomplete(bool shown)
{
    if (viewAutocomplete)
        viewAutocomplete->setHidden(!shown);
    // The suggestions and the routes take turns: showing one hides the other.
    viewRoutes->setHidden(shown);
}

void iPadTrafficView::searchFieldValueChanged(ui::TextField& sender)
{
    const std::string text = sender.text();
    const bool dropped = viewAutocomplete && !viewAutocomplete->isHidden();
    // A searchable text opens the suggestions once and is handed on at each change; a text that is
    // no longer searchable closes them if they are open.
    if (AutocompleteView::isSearchable(text)) {
        if (!dropped)
            showAutocomplete(true);
        handAutocomplete(text);
    } else if (dropped) {
        showAutocomplete(false);
    }
}

// Return only updates the suggestions and puts the keyboard away; it does not call getTravel. A
// text that is not searchable is handed on as an empty one, so the suggestions do not keep the
// earlier text.
bool iPadTrafficView::textFieldShouldReturn(ui::TextField* field)
{
    const std::string text = field->text();
    const bool enough = AutocompleteView::isSearchable(text);
    handAutocomplete(enough ? text : std::string());
    showAutocomplete(enough);
    field->resignFirstResponder();
    return true;
}

void iPadTrafficView::onlyAirportSwitchChanged(ui::Switch& sender)
{
    // Kept in the criteria so that it is saved with the stop and can set the switch again in
    // setTrains.
    criteria().isAirportOnly = sender.isOn();
    // The filter works on trips already loaded. With none loaded, updateRoutes would find both
    // tables empty and put up the no-results text although nothing had been searched.
    if (!m_listTo.allProposals().empty() || !m_listFrom.allProposals().empty()) {
        updateRoutes(true);
        updateRoutes(false);
    }
}

// --- Messages and indicator ------------------------------------------------------------------------

void iPadTrafficView::showNoDataText(const std::optional<std::string>& text, bool forced)
{
    // The text replaces both tables, so unless forced it waits until both are empty: with no trips
    // to QXA but three from it, the tables stay. No text at all always brings the tables back.
    const bool shown = text && (forced || (m_emptyTo && m_emptyFrom));
    viewTables->setHidden(shown);
    labelNoData->setHidden(!shown);
    if (shown)
        labelNoData->setText(*text);
    // Told on every call, also when nothing changed, so the receiver must accept repeats.
    if (mDelegate)
        mDelegate->noData(shown);
}

void iPadTrafficView::showIndicator(bool show, bool isAutocomplete)
{
    // Whether the indicator has a superview is the only record that it shows. Calls are not
    // counted: a second show does nothing, and one hide takes it down however many shows came
    // before.
    const bool shown = viewIndicator->superview() != nullptr;
    if (!show) {
        if (shown)
            viewIndicator->removeFromSuperview();
        return;
    }
    if (shown)
        return;
    showNoDataText(std::nullopt, true);
    ui::View* host = superview() ? superview() : this;
    // A frame is measured in the superview's coordinates, so it fits when the superview is the
    // host; when the view hosts the indicator itself, its own bounds are needed.
    viewIndicator->setFrame(host == this ? bounds() : frame());
    // The table lies deeper in the view tree, so its bounds are converted to this view's
    // coordinates before the bar is centred on them.
    const ui::Rect area = isAutocomplete ? viewRoutes->frame()
                                         : convertRectFrom(tableToQXA->bounds(), tableToQXA.get());
    ui::Rect bar = viewIndicatorBar->frame();
    // Centres the bar: an area from y = 100 with height 300 and a bar of 40 give 100 + 260 / 2 =
    // 230.
    bar.origin.y = area.origin.y + (area.height() - bar.height()) / 2;
    viewIndicatorBar->setFrame(bar);
    host->addSubview(viewIndicator);
}

// --- Replies ---------------------------------------------------------------------------------------

void iPadTrafficView::responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data)
{
    // A reply that belongs to neither list, such as one from a search since replaced, falls
    // through the loop and changes nothing.
    for (bool toQXA : {true, false}) {
        TravelProposalList& list = listOf(toQXA);
        if (list.isCurrentTravel(request)) {
            removeFooter(toQXA);
            // The lists are named by toQXA but a search by fromQXA, hence the negation. An outcome
            // other than Finished leaves the indicator and the rows as they are; the deviation
            // branches redraw the rows themselves.
            if (list.travelReply(request, data, currentSearch(!toQXA)) == TravelProposalList::TravelOutcome::Finished) {
                showIndicator(false, false);
                closeKeyboard();
                updateRoutes(toQXA);
            }
            return;
        }
        if (list.deviationReply(request, data)) {
            showIndicator(false, false);
            closeKeyboard();
            updateRoutes(toQXA);
            return;
        }
    }
}

void iPadTrafficView::trafficNoData(TrafficRequest* request)
{
    // travelNoData answers whether the request was this list's, so the first list that says yes
    // ends the loop.
    for (bool toQXA : {true, false}) {
        if (!listOf(toQXA).travelNoData(request))
            continue;
        showIndicator(false, false);
        removeFooter(toQXA);
        // The old rows go at once rather than at the next change of the filter.
        updateRoutes(toQXA);
        return;
    }
}

void iPadTrafficView::wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error)
{
    for (bool toQXA : {true, false}) {
        TravelProposalList& list = listOf(toQXA);
        // A failed travel request is only logged; the rows and any message stay as they were. The
        // footer goes because it may have been a further page that failed.
        if (list.travelFailed(request)) {
            foundation::logError2("-[iPadTrafficView wrongTrafficResponse:withError:]",
                                  "Error has occured in travel request:"
                                      + (error ? error->localizedDescription : std::string("(null)")));
            removeFooter(toQXA);
            showIndicator(false, false);
            return;
        }
        // A missing set of notices does not cost the trips: the user is told, and the rows are
        // shown all the same.
        if (list.deviationFailed(request)) {
            auto alert = std::make_shared<ui::AlertView>(localizedString("traffic.deviation.title"),
                                                         localizedString("traffic.deviation.error"), nullptr, "OK");
            alert->show();
            showIndicator(false, false);
            // The trips just merged, without notices, rather than the last search's rows.
            updateRoutes(toQXA);
            return;
        }
    }
}

void iPadTrafficView::releaseRequest(TrafficRequest* request)
{
    // The list drops the request as failed before it is cancelled. Unlike wrongTrafficResponse,
    // this path logs nothing, shows no alert and leaves the indicator and footer alone.
    for (TravelProposalList* list : {&m_listTo, &m_listFrom}) {
        if (list->isCurrentTravel(request))
            list->travelFailed(request);
        else if (list->isCurrentDeviation(request))
            list->deviationFailed(request);
        else
            continue;
        if (request)
            request->cancel();
        return;
    }
}

// --- Directions and paging -------------------------------------------------------------------------

void iPadTrafficView::removeFooter(bool toQXA)
{
    if (ui::TableView* table = tableOf(toQXA))
        table->setTableFooterView(nullptr);
}

// The order matters: the shown trips are rebuilt first, then the empty flag is set from them, and
// showNoDataText reads the flags of both directions. The table is reloaded before scrolling, so
// that the target row exists.
void iPadTrafficView::updateRoutes(bool toQXA)
{
    TravelProposalList& list = listOf(toQXA);
    list.rebuildShown(type(), switchAirport->isOn());
    (toQXA ? m_emptyTo : m_emptyFrom) = list.shownProposals().empty();
    showNoDataText(localizedString("traffic.nosearchresults"), false);
    ui::TableView& table = *tableOf(toQXA);
    table.reloadData();
    // Whole rows only: a table 300 points high shows 300 / 44, cut to 6.
    const long visible = long(table.bounds().height() / iPadTrafficCell::Height);
    // A jump to the first row is made at once, while a move to a later row is animated.
    if (auto row = list.scrollTarget(visible))
        table.scrollToRowAtIndexPath({0, int(*row)}, ui::TableViewScrollPosition::Top, *row != 0);
    // The page's reply leads back here, so pages may follow one another until the list wants no
    // more.
    if (list.wantsFurtherPage(PageThreshold))
        requestAdditionalTravels(toQXA);
}

void iPadTrafficView::requestAdditionalTravels(bool toQXA)
{
    ui::TableView& table = *tableOf(toQXA);
    // The loading footer goes in first and is taken out again if the list starts no request;
    // otherwise the reply or failure removes it.
    table.setTableFooterView(toQXA ? viewFooterToQXA : viewFooterFromQXA);
    if (listOf(toQXA).requestFurtherPage(currentSearch(!toQXA), criteria().stopId))
        return;
    removeFooter(toQXA);
    // A request refused while the network is up is passed over in silence; only a lost connection
    // is reported, and then the text replaces both tables.
    if (!foundation::Reachability::isInternetReachable())
        showNoDataText(localizedString("traffic.noconnection"), true);
}

void iPadTrafficView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool)
{
    // Any tag other than ToTableTag means the from-QXA table, here as in the row methods below.
    const bool toQXA = scrollView.tag() == ToTableTag;
    const TravelProposalList& list = listOf(toQXA);
    // An empty table is at its end from the start, so without this check each drag on it would ask
    // for a page.
    if (list.shownProposals().empty() || !list.isPaging())
        return;
    if (TravelProposalList::isAtEnd(scrollView.bounds().height(), scrollView.contentSize().height,
                                    scrollView.contentOffset().y))
        requestAdditionalTravels(toQXA);
}

// --- Rows ------------------------------------------------------------------------------------------

int iPadTrafficView::numberOfRowsInSection(ui::TableView& tableView, int)
{
    return int(listOf(tableView.tag() == ToTableTag).shownProposals().size());
}

double iPadTrafficView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return iPadTrafficCell::Height;
}

std::shared_ptr<ui::TableViewCell> iPadTrafficView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          ui::IndexPath indexPath)
{
    const bool toQXA = tableView.tag() == ToTableTag;
    // A reused cell carries its last row's values, so everything below is set anew for each row.
    auto cell = tableView.dequeueReusableCell<iPadTrafficCell>(iPadTrafficCell::ReuseIdentifier);
    if (!cell)
        cell = iPadTrafficCell::loadFromNib(this);
    const int row = indexPath.row;
    cell->setBackgroundColor(row % 2 == 0 ? TableViewCellColors::evenColor() : TableViewCellColors::oddColor());
    cell->delegate = this;
    cell->setTag(row);
    // Has to be set before setCellData, which picks the service name by it.
    cell->train = m_trains;
    cell->fromQXA = !toQXA;
    const TravelProposalList& list = listOf(toQXA);
    // The row is not checked here. It holds because numberOfRowsInSection counts the same list and
    // updateRoutes reloads the table after each rebuild.
    cell->setCellData(list.shownProposals()[std::size_t(row)], list.deviations());
    return cell;
}

void iPadTrafficView::trafficCellWithIndex(int index, bool fromQXA, bool clicked)
{
    const TravelProposalList& list = listOf(!fromQXA);
    const auto& shown = list.shownProposals();
    // The index is the tag the cell got when it was filled, and the list may have become shorter
    // since then.
    if (index < 0 || std::size_t(index) >= shown.size())
        return;
    const TravelRecord& record = shown[std::size_t(index)];
    if (clicked) {
        auto message = TravelProposalList::deviationMessage(record, list.deviations());
        if (!message)
            return;
        auto alert = std::make_shared<ui::AlertView>(localizedString("traffic.deviation.title"), *message, nullptr, "OK");
        alert->show();
        return;
    }
    // The transfer page needs a controller to present it; without a parent the tap does nothing.
    if (!parent)
        return;
    auto page = std::make_shared<iPadWebViewController>("iPadWebView");
    page->setRequestedTitle(localizedString("trafikanten.webview.title"));
    page->setRequestedUrl(TravelProposalList::transferAddress(currentSearch(fromQXA), criteria(), record));
    parent->presentViewController(page, true);
}

void iPadTrafficView::handAutocomplete(const std::string& text)
{
    if (!viewAutocomplete)
        return;
    // setTrains does not tell the suggestions about a new type, so it is sent along with each
    // text, ahead of it.
    viewAutocomplete->setTrain(m_trains);
    viewAutocomplete->setStringSearch(text);
}
