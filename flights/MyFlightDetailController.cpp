/*
 * Fills one reusable page from whichever flight setMyFlight receives, first with what is already
 * stored and then with what the network brings. _configureCells turns the flight and the weather
 * into an ordered list of cells, and the table's data source methods read only that list, so a
 * change to it has to be followed by a reload or a matching row insertion. Late answers are
 * checked against the current request or picture address, because the page may have moved on to
 * another flight. The queue time runs apart from the flight, on a timer that lives between
 * viewWillAppear and viewWillDisappear.
 */
#include "flights/MyFlightDetailController.h"

#include "core/Utils.h"
#include "flights/MyFlightDetailContainer.h"
#include "info/FlightDestinationCache.h"
#include "info/WeatherManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDownloadService.h"
#include "platform/ui/TextMeasure.h"

using foundation::localizedString;

namespace {

constexpr const char* PlaceholderImage = "flight_detail_placeholder";

std::shared_ptr<ui::Image> placeholder()
{
    return ui::Image::imageNamed(PlaceholderImage);
}

// Only the bytes a to z change, so the bytes of accented letters in UTF-8 text stay intact: "gate
// é" becomes "GATE é".
std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

ui::AttributedString part(const std::string& text, const char* font, double size)
{
    ui::TextAttributes attributes;
    attributes.font = ui::Font::fontWithName(font, size);
    attributes.foregroundColor = ui::Color::whiteColor();
    return ui::AttributedString(text, attributes);
}

} // namespace

MyFlightDetailController::MyFlightDetailController()
    : BaseViewController("MyFlightDetailController")
{
    // The builder has to be registered before the view is first loaded from that name.
    registerMyFlightDetailControllerNib();
}

MyFlightDetailController::~MyFlightDetailController()
{
    // The observer and the timer hold the page weakly, but the requests were given a plain pointer
    // to it as their delegate.
    mWeatherToken.reset();
    mFlightDestinationRequest.reset(); // cancels it and clears its delegate
    stopWaitingTimer();
}

// --- Appearance ----------------------------------------------------------------------------------

void MyFlightDetailController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (addReferenceButton)
        addReferenceButton->setTitle(localizedString("myFlightDetail.add.title"), ui::ControlStateNormal);
    if (referenceTitleLabel)
        referenceTitleLabel->setText(localizedString("myFlightDetail.reference.title"));
    if (remarkTitleLabel)
        remarkTitleLabel->setText(localizedString("flights.remarks"));
    if (waitingTimeTitleLabel)
        waitingTimeTitleLabel->setText(localizedString("myFlightDetail.wait.time"));
    // Until the first answer the queue row says it has no time rather than showing nothing.
    if (waitingTimeLabel)
        waitingTimeLabel->setText(localizedString("home.wait.time.no.data"));
    if (tableView) {
        tableView->setTableHeaderView(coverContainerView);
        mTableDelegation = foundation::ScopedDelegation(tableView, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    }
}

void MyFlightDetailController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    mIsScreenOpened = true;
    // Runs at each appearance, so a page that comes back asks at once instead of showing an old
    // queue time until the next tick.
    runRequestWaitingTime();
}

// Stops further queue requests but does not cancel one already sent; its answer still reaches the
// label. The cleared flag also makes applyDownloadedCover drop pictures that arrive while the page
// is closed.
void MyFlightDetailController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    mIsScreenOpened = false;
    stopWaitingTimer();
}

// --- The flight ----------------------------------------------------------------------------------

void MyFlightDetailController::setMyFlight(MyFlightRef flight)
{
    // The observer goes first: an update for the previous flight's airport would otherwise be
    // taken for the new one's.
    mWeatherToken.reset();
    myFlightRef = std::move(flight);
    if (!myFlightRef) {
        _configureCells();
        return;
    }
    const std::string airport = myFlightRef->airport();

    // Assigned even when nothing is known yet, so the previous flight's weather cannot stay. In
    // that case the row is left out until the notice named by the update call arrives; without a
    // name nothing is observed.
    mWeatherItem = WeatherManager::weatherItemForAirport(airport);
    if (!mWeatherItem) {
        auto notice = WeatherManager::updateWeatherForAirport(airport);
        if (notice && !notice->empty()) {
            // A weak pointer lets the page die while the notice is pending; the callback then does
            // nothing.
            std::weak_ptr<ui::ViewController> weak = weak_from_this();
            mWeatherToken = foundation::NotificationCenter::defaultCenter().addObserver(
                *notice, nullptr, [weak](const foundation::Notification& notification) {
                    if (auto self = std::static_pointer_cast<MyFlightDetailController>(weak.lock()))
                        self->_weatherWasUpdated(notification);
                });
        }
    }

    // The stored destination fills the cover without waiting. The request's answer goes through
    // the same cover method and is saved for the next time this airport is shown. Assigning the
    // new request also makes answers of the earlier one fail the pointer check in operation.
    auto stored = retriveDestinationInfoForAirport(airport);
    mFlightDestinationRequest = FlightDestinationRequest::requestWithIATACode(airport, this);
    mFlightDestinationRequest->start();
    configCoverViewWithDestinationResult(stored);

    // A flight still in the future has no rows, since the section count is 0 for it; a notice
    // takes their place right below the cover. With a cover 200 high the notice starts at y 200
    // and spans the table's width.
    if (myFlightRef->isFutureFlight()) {
        if (futureFlightLabel)
            futureFlightLabel->setText(localizedString(myFlightRef->isDeparture() ? "myFlightDetail.future.departure"
                                                                                  : "myFlightDetail.future.arrival"));
        if (futureFlightView && tableView) {
            const double top = coverContainerView ? coverContainerView->frame().size.height : 0;
            futureFlightView->setFrame({0, top, tableView->bounds().size.width, futureFlightView->frame().size.height});
            // The notice stays in the table from one future flight to the next, so it is added
            // only if it is not there yet.
            if (futureFlightView->superview() != tableView.get())
                tableView->addSubview(futureFlightView);
        }
    } else {
        if (futureFlightView)
            futureFlightView->removeFromSuperview();
        _configureCells();
    }
    if (tableView)
        tableView->reloadData();
}

void MyFlightDetailController::_configureCells()
{
    // The list is emptied before the checks, so no flight means no rows. The outlets are used
    // below without null checks, which needs a loaded view; viewDidLoad does not call this method,
    // so a flight set earlier gets no rows from loading alone.
    mCellsCofiguration.clear();
    if (!myFlightRef || !isViewLoaded())
        return;
    const MyFlight& flight = *myFlightRef;
    // Set on every pass, because an earlier flight with a remarks row leaves the darker shade
    // behind.
    if (coverContainerView)
        coverContainerView->setBackgroundColor(ui::Color::rgb255(32, 32, 32));

    const auto gateStatus = flight.formatedGateStatus();
    const auto status = flight.formatedStatus();
    if ((gateStatus && !gateStatus->empty()) || !flight.status().empty()) {
        mCellsCofiguration.push_back(remarksCell);
        gateStatusLabel->setText(upper(gateStatus.value_or("")));
        remarkLabel->setText(status.value_or(""));
        if (coverContainerView)
            coverContainerView->setBackgroundColor(ui::Color::rgb255(20, 20, 20));
        // With both texts the remark stands left and the gate status right; a single text is
        // centred in the row.
        const bool both = gateStatus && !gateStatus->empty() && status && !status->empty();
        remarkLabel->setTextAlignment(both ? ui::TextAlignment::Left : ui::TextAlignment::Center);
        gateStatusLabel->setTextAlignment(both ? ui::TextAlignment::Right : ui::TextAlignment::Center);
    }

    mCellsCofiguration.push_back(flightDetailCell);
    airportName->setText(flight.formatedAirport());
    airlineLabel->setAttributedText(flight.formatedAttributeAirline());
    checkinLabel->setAttributedText(flight.formatedAttributeCheckin());
    const auto scheduled = flight.schedule_time();
    // A future flight shows its date but no time; without a scheduled time both labels are
    // emptied, which also removes the earlier flight's text.
    timeLabel->setText(scheduled && !flight.isFutureFlight() ? Utils::timeFormatter().string(*scheduled) : "");
    dateLabel->setText(scheduled ? Utils::dateFriendlyFormatter().string(*scheduled) : "");
    // A departure's gate is withheld until two hours or less remain: five hours ahead the label is
    // blank, ninety minutes ahead it shows the gate. A departure without a scheduled time stays
    // blank, while an arrival shows its gate regardless of time.
    const bool gateTooEarly = flight.isDeparture() && !(scheduled && Utils::twoHoursOrLessBetweenNowAndDate(*scheduled));
    if (gateTooEarly)
        gateLabel->setText("");
    else
        gateLabel->setAttributedText(flight.formatedAttributeGate());

    mCellsCofiguration.push_back(watingTimeCell);

    weatherTitleLabel->setText(localizedString(flight.isDeparture() ? "myFlightDetail.weather.departure"
                                                                    : "myFlightDetail.weather.arrival"));
    if (mWeatherItem) {
        mCellsCofiguration.push_back(weatherCell);
        temperatureLabel->setText(mWeatherItem->temperatureText());
        // The row is laid out from right to left, each step using the one before. In a cell 320
        // wide, a text 40 wide starts at 320 - 20 - 40 = 260, and a picture 30 wide at 230. A
        // title at x 15 then gets 230 - 8 - 15 = 207. Positions come from the cell's width and not
        // from their old values, so repeated calls do not drift.
        const double width = ui::TextMeasure::sizeWithFont(temperatureLabel->text(), temperatureLabel->font()).width;
        ui::Rect frame = temperatureLabel->frame();
        frame.size.width = width;
        frame.origin.x = weatherCell->frame().size.width - 20 - width;
        temperatureLabel->setFrame(frame);
        ui::Rect picture = weatherImageView->frame();
        picture.origin.x = frame.origin.x - picture.size.width;
        weatherImageView->setFrame(picture);
        weatherImageView->setUrlOfImage(mWeatherItem->imageUrlString());
        // The title has the room left of the picture, whatever the language and the temperature.
        ui::Rect title = weatherTitleLabel->frame();
        title.size.width = std::max(0.0, picture.origin.x - TitleGap - title.origin.x);
        weatherTitleLabel->setFrame(title);
    }

    if (!flight.reference().empty())
        mCellsCofiguration.push_back(referenceCell);
    // Called with an empty reference too, so the buttons and the label of a reused page are reset.
    showReference(flight.reference());
}

void MyFlightDetailController::showReference(const std::string& reference)
{
    const bool has = !reference.empty();
    if (editReferenceButton)
        editReferenceButton->setHidden(!has);
    if (referenceLabel) {
        referenceLabel->setHidden(!has);
        referenceLabel->setText(reference);
    }
    if (addReferenceButton)
        addReferenceButton->setHidden(has);
}

void MyFlightDetailController::_weatherWasUpdated(const foundation::Notification& notification)
{
    mWeatherItem = WeatherManager::weatherItemFromNotification(notification);
    // Dropped before the checks, so an answer without usable weather ends the wait as well.
    mWeatherToken.reset(); // once per flight shown
    if (!mWeatherItem || !myFlightRef)
        return;
    // Taken before the list is rebuilt, to compare the table's old row count with the new list. -1
    // stands for no table or no section.
    const int shown = tableView && tableView->numberOfSections() > 0 ? tableView->numberOfRowsInSection(0) : -1;
    _configureCells();
    // The table has no section for a future flight, so there is nowhere to insert a row.
    if (myFlightRef->isFutureFlight() || !tableView)
        return;
    int row = 0;
    while (row < int(mCellsCofiguration.size()) && mCellsCofiguration[std::size_t(row)] != weatherCell)
        ++row;
    // An insertion is valid only if the list grew by exactly one: 3 rows shown and 4 in the list
    // insert the weather at its index, which is 3 with a remarks row and 2 without.
    if (shown + 1 != int(mCellsCofiguration.size())) {
        tableView->reloadData(); // the table was not showing the rows before the weather
        return;
    }
    tableView->beginUpdates();
    tableView->insertRowsAtIndexPaths({ui::IndexPath::indexPathForRow(row, 0)}, ui::TableViewRowAnimation::Automatic);
    tableView->endUpdates();
}

// --- Cover ---------------------------------------------------------------------------------------

void MyFlightDetailController::configCoverViewWithDestinationResult(const std::optional<foundation::Dictionary>& destination)
{
    if (!destination || destination->empty()) {
        if (airportNameLabel)
            airportNameLabel->setAttributedText(formatedAttributeDetinationInfo(nullptr));
        setCoverImage("");
        return;
    }
    FlightDestinationInfo info{foundation::Value(*destination)};
    if (airportNameLabel)
        airportNameLabel->setAttributedText(formatedAttributeDetinationInfo(&info));
    setCoverImage(info.imageInfo().mainPhone());
}

void MyFlightDetailController::setCoverImage(const std::string& url)
{
    // Recorded before anything can return, even when empty: downloads still under way compare
    // their address with this one and are dropped if it changed.
    mCoverImageUrl = url;
    if (!coverImageView)
        return;
    if (url.empty()) {
        coverImageView->setImage(placeholder());
        return;
    }
    ui::ImageDownloadService& service = ui::ImageDownloadService::shared();
    const bool cached = service.cachedImageExists(url);
    if (cached)
        coverImageView->setImage(placeholder());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    service.downloadImage(url, [weak, cached](std::shared_ptr<ui::Image> image, std::optional<foundation::Error>,
                                              ui::ImageCacheType, const std::string& loaded) {
        auto self = std::static_pointer_cast<MyFlightDetailController>(weak.lock());
        if (!self)
            return;
        if (cached && image && loaded == self->mCoverImageUrl)
            self->coverImageView->setImage(image);
        else
            self->applyDownloadedCover(loaded, std::move(image));
    });
}

void MyFlightDetailController::applyDownloadedCover(const std::string& url, std::shared_ptr<ui::Image> image)
{
    // A picture asked for by an earlier flight of this page must not cover the present one.
    if (!mIsScreenOpened || url != mCoverImageUrl || !coverImageView)
        return;
    // A failed download shows the placeholder at once; only a real picture dissolves in, over 0.7
    // s.
    if (!image) {
        coverImageView->setImage(placeholder());
        return;
    }
    ui::ImageView* view = coverImageView.get();
    ui::Animation::transition(*view, CoverDissolveDuration, [view, image] { view->setImage(image); });
}

// Builds two lines. A future flight gives its flight_id over its date and ignores info. Otherwise
// the city name, or the flight's own airport text if there is none, stands over the route: a
// departure to ABC reads "QXA - ABC", an arrival from there "ABC - QXA". Without a flight the text
// is empty.
ui::AttributedString MyFlightDetailController::formatedAttributeDetinationInfo(const FlightDestinationInfo* info) const
{
    ui::AttributedString text;
    if (!myFlightRef)
        return text;
    const MyFlight& flight = *myFlightRef;
    const bool future = flight.isFutureFlight();
    std::string first;
    if (future)
        first = flight.flight_id();
    else if (info && !info->cityInfo().name().empty())
        first = info->cityInfo().name();
    else
        first = flight.formatedAirport();
    std::string second;
    if (future) {
        if (auto scheduled = flight.schedule_time())
            second = Utils::dateFriendlyFormatter().string(*scheduled);
    } else if (flight.isDeparture()) {
        second = "QXA - " + flight.airport();
    } else {
        second = flight.airport() + " - QXA";
    }
    // The line break belongs to the first part, so a missing first line leaves no blank line above
    // the second.
    if (!first.empty())
        text.append(part(first + "\n", "Ardane-Medium", 25));
    if (!second.empty())
        text.append(part(second, "Ardane-Medium", 16));
    return text;
}

void MyFlightDetailController::savedDestinationInfo(const foundation::Dictionary& info, const std::string& forAirport)
{
    FlightDestinationInfo destination{foundation::Value(info)};
    // What is stored is the dictionary that FlightDestinationInfo gives back, not the raw answer.
    FlightDestinationCache::defaultCached().saveDestinationInfo(foundation::Value(destination.infoDictionary()), forAirport);
}

std::optional<foundation::Dictionary> MyFlightDetailController::retriveDestinationInfoForAirport(const std::string& airport) const
{
    foundation::Value stored = FlightDestinationCache::defaultCached().destinationInfoWithKey(airport);
    // Anything but a dictionary counts as nothing stored, which leads the cover to its
    // placeholder.
    if (const auto* dictionary = stored.dictionary())
        return *dictionary;
    return std::nullopt;
}

// --- Queue time ----------------------------------------------------------------------------------

void MyFlightDetailController::stopWaitingTimer()
{
    // The handle is cleared after invalidation, so a repeated call, such as the destructor's after
    // the page has closed, does nothing.
    if (mWaitingRequestTimer)
        mWaitingRequestTimer->invalidate();
    mWaitingRequestTimer.reset();
}

void MyFlightDetailController::runRequestWaitingTime()
{
    // Without this, a second call would leave two timers asking side by side.
    stopWaitingTimer();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The first tick comes one interval from now, so together with the direct call at the end
    // requests go out at 0, 120 and 240 s. The closure is weak because the page owns the timer,
    // and an owning pointer would keep both alive.
    mWaitingRequestTimer = foundation::RunLoop::main().scheduleTimer(
        WaitingTimeInterval, WaitingTimeInterval, [weak](foundation::Timer&) {
            if (auto self = std::static_pointer_cast<MyFlightDetailController>(weak.lock()))
                self->requestWaitingTime();
        });
    requestWaitingTime();
}

void MyFlightDetailController::requestWaitingTime()
{
    // A new request replaces the last one, which reports to nobody once its handle goes.
    mWaitingTimeRequest = WaitingTimeRequest::requestWithDelegate(this);
    mWaitingTimeDelegation =
        foundation::ScopedDelegation(mWaitingTimeRequest, this, &WaitingTimeRequest::setWaitingTimeDelegate);
    mWaitingTimeRequest->start();
}

// The second parameter alone tells the overloads apart: a plain string is an error, an optional
// string a result. Passing a result unwrapped would land here and show the no-data text.
void MyFlightDetailController::operation(WaitingTimeRequest* request, const std::string&)
{
    if (request == mWaitingTimeRequest.get() && waitingTimeLabel)
        waitingTimeLabel->setText(localizedString("home.wait.time.no.data"));
}

void MyFlightDetailController::operation(WaitingTimeRequest* request, const std::optional<std::string>& result)
{
    // Only the latest request may write the label; a slow answer from a replaced one is ignored.
    if (request != mWaitingTimeRequest.get() || !waitingTimeLabel)
        return;
    waitingTimeLabel->setText(result && !result->empty() ? *result : localizedString("home.wait.time.no.data"));
}

void MyFlightDetailController::operation(FlightDestinationRequest*, const std::string&)
{
    // The cover keeps what the stored destination gave.
}

void MyFlightDetailController::operation(FlightDestinationRequest* request,
                                         const std::optional<foundation::Dictionary>& result)
{
    // The flight is checked as well, because setMyFlight with null returns before it replaces the
    // request.
    if (request != mFlightDestinationRequest.get() || !result || !myFlightRef)
        return;
    // An empty answer is not saved, so the stored destination survives, yet the cover below still
    // falls back to the placeholder.
    if (!result->empty())
        savedDestinationInfo(*result, myFlightRef->airport());
    configCoverViewWithDestinationResult(result);
}

// --- Table ---------------------------------------------------------------------------------------

int MyFlightDetailController::numberOfSectionsInTableView(ui::TableView&)
{
    // A future flight has no section at all, which hides whatever _weatherWasUpdated has put in
    // the list. Without a flight there is one section with no rows.
    return myFlightRef && myFlightRef->isFutureFlight() ? 0 : 1;
}

int MyFlightDetailController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(mCellsCofiguration.size());
}

std::shared_ptr<ui::TableViewCell> MyFlightDetailController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= int(mCellsCofiguration.size()))
        return std::make_shared<ui::TableViewCell>();
    // These are the page's own cells, one object per kind, handed out directly and not dequeued;
    // each may therefore stand in the list only once.
    return mCellsCofiguration[std::size_t(indexPath.row)];
}

double MyFlightDetailController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= int(mCellsCofiguration.size()))
        return 0;
    // The height is the cell's own frame height, so a row is resized by changing its cell. An
    // index outside the list gets 0, to go with the blank cell above.
    return mCellsCofiguration[std::size_t(indexPath.row)]->frame().size.height;
}
