/*
 * Shows the tracked flights in a table, refreshes them over the network and lets the user remove
 * them or open their details. The rows come from mData, a list read from storage that supplies the
 * row count, the cells and the detail pages. Loading the view shows the stored flights and starts
 * a refresh, and a successful report from the manager reads storage again. Removals, by hand or
 * for a finished flight, go through removeRow(), which changes storage first and then hands the
 * new list to showList(). Indexes kept in buttons can lag behind the table, so a row is looked up
 * in the table before it is removed.
 */
#include "flights/MyFlightViewController.h"

#include "core/StorageManager.h"
#include "flights/MyFlightDetailContainer.h"
#include "flights/MyFlightsCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"

using foundation::localizedString;

namespace {

constexpr const char* AwakeNotification = "AwakeNotification";
// The second reload after a change comes when the row's slide is over.
constexpr double ReloadDelay = 0.4;

// Turns an absent result from storage into an empty list, so the callers deal with one kind of "no
// flights".
std::vector<MyFlightRef> orEmpty(std::optional<std::vector<MyFlightRef>> flights)
{
    return flights ? std::move(*flights) : std::vector<MyFlightRef>();
}

} // namespace

// The builders are registered during construction, before the page's view or a cell is loaded by
// name.
MyFlightViewController::MyFlightViewController()
    : MenuItemViewController("MyFlightView")
{
    registerMyFlightViewNib();
    registerMyFlightsCellNib();
}

// Announces the end of the list while the object still exists, then drops the observer token,
// whose handler holds a raw pointer to this page.
MyFlightViewController::~MyFlightViewController()
{
    foundation::NotificationCenter::defaultCenter().post(MyFlightsCell::ListDeallocNotification);
    mAwakeToken.reset();
}

// --- Appearance ----------------------------------------------------------------------------------

void MyFlightViewController::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    mAllEditing = false;
    // The title view may be of either class, so both are tried; if the tag is missing, both casts
    // give null and no title is set.
    ui::View* tagged = view()->viewWithTag(1);
    if (auto* title = dynamic_cast<TitleLabel*>(tagged))
        title->setText(localizedString("myflight.list"));
    else if (auto* label = dynamic_cast<ui::Label*>(tagged))
        label->setText(localizedString("myflight.list"));
    if (editButton) {
        editButton->setTitle(localizedString("edit"), ui::ControlStateNormal);
        editButton->setTitle(localizedString("done"), ui::ControlStateSelected);
        // Selected and highlighted together is a state of its own. In UIKit an unset combination
        // falls back to the normal title, which would show "edit" while the finger is on "done".
        editButton->setTitle(localizedString("done"), ui::ControlStateSelected | ui::ControlStateHighlighted);
        editButton->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 12));
    }
    if (textNoFlight)
        textNoFlight->setText(localizedString("myflight.no.flights"));

    StorageManager& storage = StorageManager::sharedStorageManager();
    // Storage is brought up to date before it is read, so the first list already reflects the
    // update.
    storage.updateMyFlights();
    mData = orEmpty(storage.getMyFlights());

    // Without a connection the stored list stands, and the awake notification gives another chance
    // to refresh.
    if (foundation::Reachability::isInternetReachable())
        startRefresh();
    mAwakeToken = foundation::NotificationCenter::defaultCenter().addObserver(
        AwakeNotification, nullptr, [this](const foundation::Notification&) { awakeFromSleep(); });

    if (mTable) {
        // The data source must be connected before showList() below, because the reload there asks
        // it for rows.
        mTableDelegation = foundation::ScopedDelegation(mTable, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        mTable->setSeparatorInset({});
    }
    // Moving mData out and back is harmless here: with no deleted row, showList() does not look at
    // the old size.
    showList(std::move(mData));
}

void MyFlightViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    services::Analytics::logEvent("MY_FLIGHT_SCREEN_OPENED");
}

bool MyFlightViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const
{
    return orientation == ui::InterfaceOrientation::Portrait;
}

void MyFlightViewController::startRefresh()
{
    // The old manager, freed here, leaves its requests reporting to no one.
    auto manager = std::make_unique<MyFlightsManager>(this);
    // The plain pointer is taken because the unique pointer is empty after the move. The manager
    // is stored before refresh() runs, so a report made during that call already finds it in
    // place.
    MyFlightsManager* started = manager.get();
    mMyManager = std::move(manager);
    started->refresh();
}

void MyFlightViewController::awakeFromSleep()
{
    if (foundation::Reachability::isInternetReachable())
        startRefresh();
}

// --- The list ------------------------------------------------------------------------------------

void MyFlightViewController::showList(std::vector<MyFlightRef> flights, std::optional<int> deletedRow)
{
    // The slide is used only if the new list is exactly one shorter, since a table expects its row
    // count to match the animated change. With 5 rows shown and 4 read back, the row slides out;
    // if 3 come back, the table is reloaded instead. The comparison needs the old mData, so it
    // comes before the assignment.
    const bool oneRowLess = deletedRow && flights.size() + 1 == mData.size();
    mData = std::move(flights);
    if (textNoFlight)
        textNoFlight->setHidden(!mData.empty());
    if (!mTable)
        return;
    // By now mData holds the new list, so the count the table asks for already includes the
    // deletion.
    if (oneRowLess)
        mTable->deleteRowsAtIndexPaths({ui::IndexPath::indexPathForRow(*deletedRow, 0)}, ui::TableViewRowAnimation::Right);
    else
        mTable->reloadData();
    if (!deletedRow)
        return;
    // Cells that moved up keep the row index given to their remove button until they are built
    // again; the delayed reload renews it. The weak pointer lets the page go away in the meantime.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    foundation::dispatchAfter(ReloadDelay, [weak] {
        auto self = std::static_pointer_cast<MyFlightViewController>(weak.lock());
        if (self && self->mTable)
            self->mTable->reloadData();
    });
}

// The row must be valid, as both callers ensure. The flight leaves storage before the list is read
// again, and dropFinished chooses which of the two storage queries refills it.
void MyFlightViewController::removeRow(int row, bool dropFinished)
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    storage.removeMyFlight(mData[std::size_t(row)]);
    showList(orEmpty(dropFinished ? storage.getMyFlights() : storage.getAllMyFlights()), row);
}

void MyFlightViewController::myFlightsManager(MyFlightsManager&, MyFlightsRequest* withMyFlightRequest, bool responce)
{
    // A failed refresh leaves the shown list as it is. After a success the full list is shown
    // first, and the flight the request was for may then slide out.
    if (!responce)
        return;
    showList(orEmpty(StorageManager::sharedStorageManager().getAllMyFlights()));
    if (!mData.empty())
        smoothDelete(withMyFlightRequest);
}

// Removes at most one row: the first flight with the request's number that has finished. Passing
// false refills from the full list, so other finished flights do not drop out at the same moment
// and the list can shrink by exactly one, which allows the slide.
void MyFlightViewController::smoothDelete(MyFlightsRequest* request)
{
    if (!request || mData.empty())
        return;
    const foundation::Date now = foundation::Clock::now();
    for (std::size_t row = 0; row < mData.size(); ++row) {
        const MyFlight& flight = *mData[row];
        if (flight.flight_id() == request->flightID() && flight.isFinished(now)) {
            removeRow(int(row), false);
            // Leaving at once is necessary, because removeRow() has replaced mData and the flight
            // reference taken from the old list is no longer valid.
            return;
        }
    }
}

// --- Editing -------------------------------------------------------------------------------------

void MyFlightViewController::editClick()
{
    if (!editButton)
        return;
    // The button's selected state is switched first, and the editing flag and the table follow it,
    // so the three agree.
    editButton->setSelected(!editButton->isSelected());
    mAllEditing = editButton->isSelected();
    if (mTable)
        mTable->setEditing(mAllEditing, false);
}

// Climbs from the button to its cell and asks the table where that cell is now. After row 1 is
// deleted, the cell that was row 2 still has a button saying 2, while the table correctly answers
// 1. The button's own index is used only if there is no table, no cell, or no position for it.
int MyFlightViewController::rowOfButton(const RemoveButton& button) const
{
    for (ui::View* view = button.superview(); view && mTable; view = view->superview()) {
        if (auto* cell = dynamic_cast<ui::TableViewCell*>(view)) {
            if (auto indexPath = mTable->indexPathForCell(*cell))
                return indexPath->row;
            break;
        }
    }
    return button.index();
}

void MyFlightViewController::removeMyFlight(RemoveButton& button)
{
    const int row = rowOfButton(button);
    // The fallback index may be out of date, so it is checked against the current list before
    // anything is removed.
    if (row < 0 || row >= int(mData.size()))
        return;
    removeRow(row, true);
    // Editing goes on while rows remain.
    if (mData.empty() && editButton)
        editButton->setSelected(false);
}

// --- Table ---------------------------------------------------------------------------------------

int MyFlightViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(mData.size());
}

double MyFlightViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return MyFlightsCell::Height;
}

std::shared_ptr<ui::TableViewCell> MyFlightViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                ui::IndexPath indexPath)
{
    auto cell = tableView.dequeueReusableCell<MyFlightsCell>(MyFlightsCell::ReuseIdentifier);
    if (!cell) {
        cell = MyFlightsCell::loadFromNib(this);
        if (!cell)
            return nullptr;
        // The button is given its title and handler only when a cell is first loaded. Reused cells
        // keep them, and adding the handler on each use would run the removal several times for
        // one tap.
        if (auto* button = dynamic_cast<RemoveButton*>(cell->viewWithTag(MyFlightsCell::RemoveButtonTag))) {
            button->setTitle(localizedString("remove"), ui::ControlStateNormal);
            std::weak_ptr<ui::ViewController> weak = weak_from_this();
            button->addTarget(this, [weak](ui::Control& control) {
                if (auto self = std::static_pointer_cast<MyFlightViewController>(weak.lock()))
                    self->removeMyFlight(static_cast<RemoveButton&>(control));
            }, ui::ControlEventTouchUpInside);
        }
    }
    // Delegate, contents and button index are set on every pass, since a reused cell still carries
    // those of its former row.
    cell->setDelegate(this);
    if (indexPath.row >= 0 && indexPath.row < int(mData.size()))
        cell->buildCell(mData[std::size_t(indexPath.row)], editButton && editButton->isSelected() && mAllEditing);
    if (auto* button = dynamic_cast<RemoveButton*>(cell->viewWithTag(MyFlightsCell::RemoveButtonTag)))
        button->setIndex(indexPath.row);
    return cell;
}

ui::TableViewCellEditingStyle MyFlightViewController::editingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                                                    ui::IndexPath)
{
    // Offers deletion only while the table is in editing mode; otherwise the rows have no editing
    // control.
    return tableView.isEditing() ? ui::TableViewCellEditingStyle::Delete : ui::TableViewCellEditingStyle::None;
}

void MyFlightViewController::commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                                                ui::IndexPath indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete)
        return;
    // The table may have no cell for a row that is off screen, in which case nothing is removed.
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    // Ends the cell's own editing state before the removal, which then takes the same path as a
    // tap on the button, with its row lookup and range check.
    cell->setEditing(false, false);
    if (auto* button = dynamic_cast<RemoveButton*>(cell->viewWithTag(MyFlightsCell::RemoveButtonTag)))
        removeMyFlight(*button);
    if (mData.empty() && editButton)
        editButton->setSelected(false);
}

void MyFlightViewController::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // Receives the whole list and the tapped position, not just one flight, so the container can
    // page through the neighbours.
    auto detail = std::make_shared<MyFlightDetailContainer>(mData, indexPath.row);
    detail->setPresentedFromHome(false);
    presentModalViewController(detail, true);
}
