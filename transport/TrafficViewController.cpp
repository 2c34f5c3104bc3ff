/*
 * Runs the train or bus screen: it keeps the traveller's choices, starts searches through m_list
 * and shows the proposals that pass the airport filter. A change of stop, direction or day ends in
 * getTravel. Replies come back to the delegate methods, which ask m_list whether the request is
 * still current and then go on to finish. That calls filterPass, which rebuilds the rows and may
 * load a further page. "TrafficCurrentKey" is shared with other code, so it is set to this
 * screen's type before the record is loaded or saved or a search is started.
 */
#include "transport/TrafficViewController.h"

#include "core/CustomColor.h"
#include "core/TableViewCellColors.h"
#include "core/TextFieldBackground.h"
#include "core/Utils.h"
#include "info/MessageViewController.h"
#include "info/WebViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"

using foundation::localizedString;

namespace {

// These must match the tags in the screen's interface file. The click handlers compare against one
// tag of each pair and take any other tag as the opposite choice.
constexpr int FromButtonTag = 21, TodayButtonTag = 42, FooterLabelTag = 50;

// "%@" of a key with the type in it: "train.title", "bus.nodata", ...
std::string typed(const std::string& type, const char* suffix)
{
    return localizedString(type + suffix);
}

// Looks up a key with the type at both ends: "train" asks for "train.tofrom.train". The temporary
// text behind c_str() lives until the call returns, which is long enough.
std::string capitalizedType(const std::string& type)
{
    return typed(type, (".tofrom." + type).c_str());
}

} // namespace

TrafficViewController::TrafficViewController(std::string nibName, std::string type)
    : MenuItemViewController(std::move(nibName))
    , mType(std::move(type))
    , m_list(TravelProposalList::Layout::Phone, this)
{
    // Both interface files must be registered before the view or a row is loaded from them.
    registerTrafficViewNib();
    registerTrafficCellNib();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Observation begins here, before the view is loaded, so the keyboard handlers check for
    // themselves that there are views to move.
    mKeyboardShowToken = center.addObserver(ui::Keyboard::WillShowNotification, nullptr,
                                            [this](const auto& notice) { _keyboardWillShow(notice); });
    mKeyboardHideToken = center.addObserver(ui::Keyboard::WillHideNotification, nullptr,
                                            [this](const auto& notice) { _keyboardWillHide(notice); });
}

TrafficViewController::~TrafficViewController()
{
    // The observers hold a plain pointer to this object, so they go first. Cancelling the list
    // then stops its requests from reporting to a screen that is being destroyed.
    mKeyboardShowToken.reset();
    mKeyboardHideToken.reset();
    m_list.cancel();
}

unsigned TrafficViewController::supportedInterfaceOrientations() const
{
    return ui::InterfaceOrientationMaskPortrait;
}

// Bundles the current choices so that a search, its further pages and its replies are described in
// the same way. The stop is not included; it is passed separately as m_travelID.
TravelSearch TrafficViewController::currentSearch() const
{
    return {mType, m_fromQXA, m_offsetDay, m_airportTrain};
}

std::size_t TrafficViewController::pageThreshold()
{
    // The larger size is tested first because it also passes the smaller test. On phones each
    // value is three below the default page size: 14 of 17, 11 of 14 and 7 of 10.
    if (Utils::isGreaterThenOrEqual5_5InchScreen())
        return 14;
    if (Utils::isGreaterThenOrEqual4_7InchScreen())
        return 11;
    return 7;
}

// --- Loading ---------------------------------------------------------------------------------------

void TrafficViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    setTexts();
    // Starts from an empty list with paging on, so rows from an earlier load of the view do not
    // reappear.
    m_travelID.clear();
    m_list.clear();
    m_list.setPaging(true);
    m_list.setLastShown(0);
    if (mAutocomplete)
        autocompleteDelegation = foundation::ScopedDelegation(mAutocomplete, this, &AutocompleteView::setMDelegate);
    mNoConnection->setHidden(true);
    // These calls only mark the buttons; the values a search uses are m_fromQXA and m_offsetDay.
    toggleToFromButtons(false);
    toggleDayButtons(true);
    // Must come before the record is loaded, because the names of the fields inside the archive
    // are derived from this setting.
    Utils::setSettings("TrafficCurrentKey", mType);
    // True does not promise a stop: a stored record may have an empty stop id, in which case
    // getTravel shows its name and returns without searching.
    if (TrafficStationSearchCriteria::loadTrafficSearchCriteria(mTrafficSearchCriteria, mType)) {
        m_airportTrain = mTrafficSearchCriteria.isAirportOnly.value_or(false);
        // The switch is set before the search because filterPass later reads it back and copies it
        // into the record. Left unset, it would overwrite the saved choice.
        airportSwitcher->setOn(m_airportTrain);
        getTravel();
    } else {
        mNoData->setText(typed(mType, ".nodata"));
        mNoData->setHidden(false);
    }
    airportSwitcher->setOnTintColor(CustomColor::switchOnColor());
    placeSwitch();
}

void TrafficViewController::setTexts()
{
    mTitle->setText(typed(mType, ".title"));
    mNoConnection->setText(localizedString("traffic.noconnection"));
    mNoData->setText(typed(mType, ".nodata"));
    onlyAirportTextLabel->setText(typed(mType, ".filter.airport"));
    textField->setPlaceholder(localizedString("traffic.filter.search"));
    TextFieldBackground::addBackground(*textField);
    const std::string kind = capitalizedType(mType);
    toButton->setTitle(kind + " " + localizedString("traffic.tofrom.to"), ui::ControlStateNormal);
    fromButton->setTitle(kind + " " + localizedString("traffic.tofrom.from"), ui::ControlStateNormal);
    // The to-the-airport tab carries the picture named "from", and the other the one named "to".
    const bool bus = mType == "bus";
    toButton->setImage(ui::Image::imageNamed(bus ? "bus_icon_from_iPhone.png" : "train_icon_from_iPhone.png"),
                       ui::ControlStateNormal);
    fromButton->setImage(ui::Image::imageNamed(bus ? "bus_icon_to_iPhone.png" : "train_icon_to_iPhone.png"),
                         ui::ControlStateNormal);
    tableHeaderDepLabel->setText(localizedString("traffic.table.header.dep"));
    tableHeaderTypeLabel->setText(kind);
    tableHeaderRemarksLabel->setText(localizedString("traffic.table.header.remarks"));
    tableHeaderArrivalLabel->setText(localizedString("traffic.table.header.arrival"));
    todayButton->setTitle(localizedString("traffic.today"), ui::ControlStateNormal);
    tomorrowButton->setTitle(localizedString("traffic.tomorrow"), ui::ControlStateNormal);
    // The footer's label is found by tag; without one the footer keeps its own text.
    if (auto* label = dynamic_cast<ui::Label*>(mLoadFooter->viewWithTag(FooterLabelTag)))
        label->setText(localizedString("traffic.loadingmore"));
}

void TrafficViewController::placeSwitch()
{
    ui::View* holder = airportSwitcher->superview();
    // Without a parent view there is no coordinate system to place the switch in.
    if (!holder)
        return;
    if (Utils::isiOS7()) {
        // Centred between the stop field's right edge and the screen's.
        const double left = textField->frame().maxX();
        // With a view 320 wide and a field ending at 200, the centre is 200 + 60 = 260, and a
        // switch 50 wide gets its left edge at 235.
        const double centre = left + (view()->bounds().width() - left) / 2;
        ui::Rect frame = airportSwitcher->frame();
        // The centre is measured in the screen's view, but a frame is relative to its parent, so
        // the point is converted before half the width is taken off.
        frame.origin.x = holder->convertPointFrom({centre, 0}, view().get()).x - frame.width() / 2;
        airportSwitcher->setFrame(frame);
        onlyAirportTextLabel->setTextAlignment(ui::TextAlignment::Center);
    } else {
        ui::Rect frame = airportSwitcher->frame();
        // Here the switch is centred on its caption: a caption from 240 to 300 has its middle at
        // 270, so a switch 80 wide starts at 230.
        frame.origin.x = onlyAirportTextLabel->frame().midX() - frame.width() / 2;
        airportSwitcher->setFrame(frame);
    }
}

void TrafficViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    services::Analytics::logEvent(mType == "bus" ? "BUS_SCREEN_OPENED" : "TRAIN_SCREEN_OPENED");
}

void TrafficViewController::viewWillDisappear(bool animated)
{
    MenuItemViewController::viewWillDisappear(animated);
    // Without a chosen stop nothing is written, so an earlier stored record is not replaced by an
    // empty one.
    if (!mTrafficSearchCriteria.stopId.empty()) {
        // Another screen may have changed the setting in the meantime, and the archive's field
        // names follow it.
        Utils::setSettings("TrafficCurrentKey", mType);
        TrafficStationSearchCriteria::saveTrafficSearchCriteria(mTrafficSearchCriteria, mType);
    }
}

void TrafficViewController::viewDidUnload()
{
    // The delegations end before the views they connect are let go.
    autocompleteDelegation.reset();
    tableDelegation.reset();
    mTitle.reset();
    mTable.reset();
    mLoadView.reset();
    mLoading.reset();
    mNoConnection.reset();
    mNoData.reset();
    mLoadFooter.reset();
    mDevButton.reset();
    refreshButton.reset();
    textField.reset();
    toButton.reset();
    fromButton.reset();
    todayButton.reset();
    tomorrowButton.reset();
    airportSwitcher.reset();
    onlyAirportTextLabel.reset();
    tableHeaderDepLabel.reset();
    tableHeaderTypeLabel.reset();
    tableHeaderRemarksLabel.reset();
    tableHeaderArrivalLabel.reset();
    mAutocomplete.reset();
    // While a stop id is held, loading returns at once without reading the store. Emptying the
    // record makes the next viewDidLoad read the saved one again.
    mTrafficSearchCriteria = {};
}

void TrafficViewController::dismissController()
{
    // A screen inside the menu closes through the base class, a presented one dismisses itself,
    // and otherwise nothing happens.
    if (menuViewController())
        MenuItemViewController::dismissController();
    else if (presentingViewController())
        dismissViewController(true);
}

// --- Search ----------------------------------------------------------------------------------------

void TrafficViewController::setStationName(const std::string& name)
{
    // Beginning to edit empties the field, so editing ends first and the name is written
    // afterwards.
    textField->resignFirstResponder();
    textField->setText(name);
}

// The common way into a new search, used on load, on refresh and after a change of direction or
// day. It saves the record first, so the choice is kept even if there is no stop or no connection.
void TrafficViewController::getTravel()
{
    Utils::setSettings("TrafficCurrentKey", mType);
    TrafficStationSearchCriteria::saveTrafficSearchCriteria(mTrafficSearchCriteria, mType);
    setStationName(mTrafficSearchCriteria.stopName);
    // Returns before the loading view is shown, since no reply would come to take it away again.
    if (mTrafficSearchCriteria.stopId.empty())
        return;
    showIndicator(true);
    mAutocomplete->setHidden(true);
    // Further pages are requested with this copy, so they belong to the same stop as the first
    // page.
    m_travelID = mTrafficSearchCriteria.stopId;
    mNoConnection->setHidden(true);
    if (!foundation::Reachability::isInternetReachable()) {
        // A search still under way answers a choice that is no longer made.
        m_list.cancel();
        // Must follow showIndicator, which hides the no-connection message and starts the spinner;
        // noInternet undoes both.
        noInternet();
        return;
    }
    // The list receives the current time here, so a refresh searches from now and not from the
    // time of the last search.
    m_list.search(currentSearch(), m_travelID, foundation::Clock::now());
}

void TrafficViewController::refreshClick()
{
    getTravel();
}

void TrafficViewController::toggleToFromButtons(bool fromQXA)
{
    // The selected button is the choice in force, and the click handlers ignore a tap on it.
    toButton->setSelected(!fromQXA);
    fromButton->setSelected(fromQXA);
}

void TrafficViewController::toggleDayButtons(bool today)
{
    todayButton->setSelected(today);
    tomorrowButton->setSelected(!today);
}

void TrafficViewController::toFromClick(ui::Button& button)
{
    if (button.isSelected())
        return;
    // The remembered position belongs to the old rows, so it is reset before the new search.
    m_list.setLastShown(0);
    // Must be set before getTravel, which reads it through currentSearch.
    m_fromQXA = button.tag() == FromButtonTag;
    toggleToFromButtons(m_fromQXA);
    getTravel();
}

void TrafficViewController::dayClick(ui::Button& button)
{
    if (button.isSelected())
        return;
    m_list.setLastShown(0);
    const bool today = button.tag() == TodayButtonTag;
    // The offset counts days from today, so tomorrow is 1. Like the direction, it has to be in
    // place before the search starts.
    m_offsetDay = today ? 0 : 1;
    toggleDayButtons(today);
    getTravel();
}

void TrafficViewController::doSearch()
{
    const std::string text = textField->text();
    // Letters, not bytes: "Øs" is two and searches nothing yet.
    const bool enough = AutocompleteView::isSearchable(text);
    // Text that is too short is passed on as empty as well as hiding the drop-down, so the
    // drop-down does not go on with the previous text.
    mAutocomplete->setSearchString(enough ? text : std::string());
    mAutocomplete->setHidden(!enough);
}

void TrafficViewController::textFieldDidBeginEditing(ui::TextField* field)
{
    // Tapping the field clears the name for a new entry. The record keeps its stop, and the next
    // getTravel writes the name back.
    field->setText({});
}

bool TrafficViewController::textFieldShouldReturn(ui::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

// --- States ----------------------------------------------------------------------------------------

void TrafficViewController::showIndicator(bool show)
{
    // A call can come when the views have been released, and then there is nothing to update.
    if (!mLoadView)
        return;
    mLoadView->setHidden(!show);
    if (show)
        mLoading->startAnimating();
    else
        mLoading->stopAnimating();
    // This happens for both values of show, so code that wants the no-connection message must call
    // noInternet after this method.
    mNoConnection->setHidden(true);
}

void TrafficViewController::noInternet()
{
    closeKeyboard();
    // The loading view stays visible with its spinner stopped, while the table, the drop-down and
    // the no-data message are hidden. filterPass shows the table again once there are rows.
    mLoadView->setHidden(false);
    mNoConnection->setHidden(false);
    mNoData->setHidden(true);
    mTable->setHidden(true);
    mAutocomplete->setHidden(true);
    mLoading->stopAnimating();
}

void TrafficViewController::clearMessages()
{
    mNoConnection->setHidden(true);
    mNoData->setHidden(true);
}

void TrafficViewController::closeKeyboard()
{
    // The field is gone after viewDidUnload.
    if (textField)
        textField->resignFirstResponder();
}

void TrafficViewController::removeFooter()
{
    mTable->setTableFooterView(nullptr);
}

// --- Replies ---------------------------------------------------------------------------------------

void TrafficViewController::responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data)
{
    // A travel reply that is not yet Finished leaves the spinner running. The rows then appear
    // when the deviation reply arrives, or when that request fails. A reply that belongs to
    // neither current request changes nothing.
    if (m_list.isCurrentTravel(request)) {
        if (m_list.travelReply(request, data, currentSearch()) == TravelProposalList::TravelOutcome::Finished) {
            showIndicator(false);
            finish();
        }
    } else if (m_list.deviationReply(request, data)) {
        showIndicator(false);
        finish();
    }
}

void TrafficViewController::trafficNoData(TrafficRequest* request)
{
    // A reply from a search that has been replaced is ignored, so it cannot clear the rows of the
    // newer one.
    if (!m_list.travelNoData(request))
        return;
    showIndicator(false);
    // The footer goes before filterPass, which may put it back for a further page.
    removeFooter();
    mNoData->setText(localizedString("traffic.nosearchresults"));
    filterPass();
    // filterPass returns before its own reload when there is no connection, so the table is
    // reloaded here in either case.
    mTable->reloadData();
}

void TrafficViewController::wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error)
{
    if (m_list.travelFailed(request)) {
        // The rows are neither rebuilt nor reloaded, so the table keeps what it showed before the
        // failure.
        showIndicator(false);
        foundation::logError2("-[TrafficViewController wrongTrafficResponse:withError:]",
                              "Error has occured in travel request:" + (error ? error->localizedDescription : std::string("(null)")));
        // The page that was loading will not come.
        removeFooter();
    } else if (m_list.deviationFailed(request)) {
        showIndicator(false);
        auto alert = std::make_shared<ui::AlertView>(localizedString("traffic.deviation.title"),
                                                     localizedString("traffic.deviation.error"), nullptr, "OK");
        alert->show();
        // The rows of the new choice, without notices, rather than the last search's rows.
        finish();
    }
}

// --- Finishing step and paging --------------------------------------------------------------------

long TrafficViewController::visibleRows() const
{
    // The conversion drops the fraction, so only whole rows count: a table 300 high with rows of
    // 44 would give 6.
    return long(mTable->bounds().height() / RowHeight);
}

void TrafficViewController::finish()
{
    // The footer is removed first because filterPass and the last step below may each ask for a
    // further page and set it again; removing it later would hide that load.
    removeFooter();
    closeKeyboard();
    filterPass();
    // Runs after filterPass, so the row number refers to the rows now in the table. A jump to row
    // 0 is immediate; any other row is scrolled to with animation.
    if (auto row = m_list.scrollTarget(visibleRows()))
        mTable->scrollToRowAtIndexPath({0, int(*row)}, ui::TableViewScrollPosition::Top, *row != 0);
    // Checked after the rows are rebuilt. The threshold depends on the screen size, and the count
    // of 0 leaves the page without a particular number of missing rows.
    if (m_list.wantsFurtherPage(pageThreshold()))
        furtherPage(0);
}

void TrafficViewController::airportSwitch()
{
    // Works on the proposals already held. A request follows only if the filtered list is not
    // empty, paging is on and the table is at its end.
    filterPass();
}

// Brings the rows in line with the airport switch. It also decides between table, no-data and
// no-connection, so the messages are cleared at the start and at most one is set again.
void TrafficViewController::filterPass()
{
    clearMessages();
    // The switch is the source here: its state is copied to the field that searches use and to the
    // record that is saved.
    m_airportTrain = airportSwitcher->isOn();
    mTrafficSearchCriteria.isAirportOnly = m_airportTrain;
    // Without a connection the method stops before the rows are rebuilt; the switch's state has
    // already been taken over.
    if (!foundation::Reachability::isInternetReachable()) {
        noInternet();
        return;
    }
    m_list.rebuildShown(mType, m_airportTrain);
    mTable->reloadData();
    const auto shown = m_list.shownProposals().size();
    if (shown > 0) {
        // noInternet may have hidden the table earlier, so it is shown again as soon as there are
        // rows.
        mTable->setHidden(false);
    } else {
        mNoData->setText(localizedString("traffic.nosearchresults"));
        mNoData->setHidden(false);
    }
    // Measured after the reload, because filtering changes the content height that decides whether
    // the table is at its end.
    const ui::Point offset = mTable->contentOffset();
    if (shown > 0 && m_list.isPaging()
        && TravelProposalList::isAtEnd(mTable->bounds().height(), mTable->contentSize().height, offset.y))
        furtherPage(TrafficRequest::defaultNumberOfLines() - int(shown));
}

void TrafficViewController::furtherPage(int count)
{
    // The footer shows that a page is loading. It stays until a reply or failure handler removes
    // it, or goes at once when the request could not be made, which is treated as no connection.
    mTable->setTableFooterView(mLoadFooter);
    mNoConnection->setHidden(true);
    if (!m_list.requestFurtherPage(currentSearch(), m_travelID, count)) {
        removeFooter();
        noInternet();
    }
}

void TrafficViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool)
{
    // The callback may come from another scroll view. An empty table also counts as no reason to
    // load more.
    if (&scrollView != mTable.get() || m_list.shownProposals().empty() || !m_list.isPaging())
        return;
    if (TravelProposalList::isAtEnd(scrollView.bounds().height(), scrollView.contentSize().height,
                                    scrollView.contentOffset().y))
        furtherPage(0);
}

// --- Rows ------------------------------------------------------------------------------------------

int TrafficViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Counts the filtered rows, not the proposals received. It must come from the same list
    // fillCell indexes, so that a row number always has a record.
    return int(m_list.shownProposals().size());
}

std::shared_ptr<ui::TableViewCell> TrafficViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(CellIdentifier);
    // A new row is built with this screen as its owner, which is how its buttons come to call
    // transferClick and deviationClick.
    if (!cell)
        cell = std::dynamic_pointer_cast<ui::TableViewCell>(ui::Nib::loadFirst(CellIdentifier, this));
    fillCell(*cell, indexPath.row);
    return cell;
}

void TrafficViewController::fillCell(ui::TableViewCell& cell, int row) const
{
    // The row is not checked here, so callers must pass one below the number of shown proposals.
    const TravelRecord& record = m_list.shownProposals()[std::size_t(row)];
    // Reused rows still carry the content of another record, so colour, texts, buttons and markers
    // are set again on each fill.
    cell.setBackgroundColor(row % 2 == 0 ? TableViewCellColors::evenColor() : TableViewCellColors::oddColor());
    cell.setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Gives null both for a missing tag and for a view that is not a label, and such a part is
    // then left out.
    auto label = [&cell](int tag) { return dynamic_cast<ui::Label*>(cell.viewWithTag(tag)); };
    if (auto* departure = label(DepartureTag))
        departure->setText(Utils::timeFormatter().string(record.departureTime));
    if (auto* arrival = label(ArrivalTag))
        arrival->setText(Utils::timeFormatter().string(record.arrivalTime));
    if (auto* kind = label(TypeTag))
        kind->setText(typed(mType, TravelProposalList::isAirportService(record.transportation, mType) ? ".type.airport"
                                                                                                        : ".type.regional"));
    if (auto* time = label(TravelTimeTag))
        time->setText(TravelProposalList::travelTime(record));

    auto* transfer = dynamic_cast<TaggedButton*>(cell.viewWithTag(TransferTag));
    auto* deviation = dynamic_cast<TaggedButton*>(cell.viewWithTag(DeviationTag));
    if (!transfer || !deviation)
        return;
    const bool showTransfer = TravelProposalList::hasTransfer(record);
    const bool showDeviation = TravelProposalList::hasDeviation(record, m_list.deviations());
    transfer->setHidden(!showTransfer);
    deviation->setHidden(!showDeviation);
    // The marker carries the row number plus 100, and recordForMarker takes the 100 off again.
    // Both must change together.
    transfer->setMarker(row + 100);
    deviation->setMarker(row + 100);
    // The middle between the two places used when both buttons show. With a slot at 250 and a
    // width of 24 those are 250 and 285, so a single button goes to 267.5.
    const double single = ButtonSlotX + ButtonSlotWidth / 2 + 5.5;
    ui::Rect transferFrame = transfer->frame(), deviationFrame = deviation->frame();
    if (showTransfer && showDeviation) {
        deviationFrame.origin.x = ButtonSlotX;
        transferFrame.origin.x = ButtonSlotX + ButtonSlotWidth + 11;
    } else {
        // Both buttons are moved to the same place, since at most one of them is visible in this
        // case.
        transferFrame.origin.x = single;
        deviationFrame.origin.x = single;
    }
    transfer->setFrame(transferFrame);
    deviation->setFrame(deviationFrame);
}

void TrafficViewController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    // Selecting a row has no action of its own: it closes the keyboard and removes the mark.
    closeKeyboard();
    tableView.deselectRowAtIndexPath(indexPath, false);
}

const TravelRecord* TrafficViewController::recordForMarker(const TaggedButton& button) const
{
    // Marker 103 gives row 3. A marker that was not set to a row, such as 0, gives -100, so the
    // number has to be signed for the range check to refuse it.
    const long row = long(button.marker()) - 100;
    const auto& shown = m_list.shownProposals();
    // The pointer leads into the list of shown rows, so it may be used only until that list is
    // rebuilt. Null means the list has become shorter than the row.
    return row >= 0 && row < long(shown.size()) ? &shown[std::size_t(row)] : nullptr;
}

void TrafficViewController::transferClick(TaggedButton& button)
{
    const TravelRecord* record = recordForMarker(button);
    if (!record)
        return;
    auto page = std::make_shared<WebViewController>("WebView");
    page->setRequestedTitle(localizedString("trafikanten.webview.title"));
    // The address combines the direction and day in force, the chosen stop and this row's trip, so
    // it describes the choices at the moment of the tap.
    page->setRequestedUrl(TravelProposalList::transferAddress(currentSearch(), mTrafficSearchCriteria, *record));
    presentViewController(page, true);
}

void TrafficViewController::deviationClick(TaggedButton& button)
{
    const TravelRecord* record = recordForMarker(button);
    if (!record)
        return;
    auto message = TravelProposalList::deviationMessage(*record, m_list.deviations());
    // A trip without a matching notice opens no empty alert.
    if (!message)
        return;
    auto alert = std::make_shared<ui::AlertView>(localizedString("traffic.deviation.title"), *message, nullptr, "OK");
    alert->show();
}

void TrafficViewController::devButtonClick()
{
    presentViewController(std::make_shared<MessageViewController>("MessageView", "message.train", MessageButtonFrame),
                          true);
}

void TrafficViewController::buttonPressed(ui::View& tapped)
{
    // Nothing is brought forward when there is no key window.
    if (ui::Window* window = ui::Window::keyWindow())
        window->bringSubviewToFront(&tapped);
}

// --- Keyboard --------------------------------------------------------------------------------------

void TrafficViewController::_keyboardWillShow(const foundation::Notification& notification)
{
    // A notice can arrive before the view is loaded or after viewDidUnload has released the table
    // and the drop-down.
    if (!isViewLoaded() || !mTable || !mAutocomplete)
        return;
    const double extra = Utils::isiOS7() ? 20 : 0;
    const double keyboard = ui::Keyboard::endFrameOf(notification).height();
    const double height = view()->bounds().height();
    // The animation copies these shared pointers and does not use this object, so both views stay
    // alive for it even if the screen releases them.
    auto table = mTable;
    auto dropDown = mAutocomplete;
    ui::Animation::animate(ui::Keyboard::durationOf(notification), [=] {
        // Each part gets a fixed top and ends at the keyboard. With a view 568 high, a keyboard of
        // 216 and no extra, the table is at 185 with height 167 and the drop-down at 103 with
        // height 249.
        for (auto& [part, y] : {std::pair<ui::View*, double>{table.get(), 185 + extra}, {dropDown.get(), 103 + extra}}) {
            ui::Rect frame = part->frame();
            frame.origin.y = y;
            frame.size.height = height - keyboard - y;
            part->setFrame(frame);
        }
    });
}

void TrafficViewController::_keyboardWillHide(const foundation::Notification& notification)
{
    if (!isViewLoaded() || !mTable || !mAutocomplete)
        return;
    const double height = view()->bounds().height();
    auto table = mTable;
    auto dropDown = mAutocomplete;
    ui::Animation::animate(ui::Keyboard::durationOf(notification), [=] {
        ui::Rect frame = table->frame();
        // Only the heights are given back; the tops stay where they are. The table leaves 35
        // points free at the bottom and the drop-down reaches the edge: in a view 568 high, tops
        // of 185 and 103 give heights of 348 and 465.
        frame.size.height = height - 35 - frame.origin.y;
        table->setFrame(frame);
        frame = dropDown->frame();
        frame.size.height = height - frame.origin.y;
        dropDown->setFrame(frame);
    });
}
