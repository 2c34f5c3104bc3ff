/*
 * Runs the list of flights from an array that the table reads by row number. The row buttons carry
 * that number as their tag, and flightAtTag turns it back into a flight for removing and sharing.
 * A removal goes to the storage, reads the list again, updates the table and then tells the
 * delegate. Saves of the main context arrive as notifications and lead to a queued table reload,
 * with a fresh read first if a listed flight was deleted. mRereading keeps the saves caused by
 * such a read from starting another one.
 */
#include "flights/iPadMyFlightsLisController.h"

#include "core/StorageManager.h"
#include "core/TabletShell.h"
#include "flights/MyFlightDetailController.h"
#include "flights/iPadMyFlightCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/store/Context.h"
#include "platform/store/ObjectID.h"
#include "platform/store/Store.h"
#include "platform/ui/Application.h"
#include "platform/web/MessageComposer.h"

#include <algorithm>
#include <set>

using foundation::localizedString;

namespace {

// A missing key or a value that is not an array gives an empty set, so callers need no check of
// their own.
std::set<std::string> idsOf(const foundation::Dictionary& userInfo, const char* key)
{
    std::set<std::string> ids;
    auto found = userInfo.find(key);
    if (found == userInfo.end() || !found->second.array())
        return ids;
    for (const auto& id : *found->second.array())
        ids.insert(id.stringValue());
    return ids;
}

// Text that does not parse as an object ID counts as no match.
bool isMyFlightID(const std::string& text)
{
    auto id = store::ObjectID::fromString(text);
    return id && id->entity() == "MyFlight";
}

// Whether `after` is `before` without its row `row` and otherwise unchanged, so that sliding that
// one row out shows the new list.
bool lostExactlyRow(const std::vector<MyFlightRef>& before, const std::vector<MyFlightRef>& after, int row)
{
    // The sign is tested before the cast, since a negative row would turn into a huge index. The
    // size test also keeps the loop below within both lists.
    if (row < 0 || std::size_t(row) >= before.size() || after.size() + 1 != before.size())
        return false;
    // With A B C D before, row 1 removed and A C D after, index 0 is compared with 0, 1 with 2 and
    // 2 with 3, so the result is true.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i < std::size_t(row) ? i : i + 1])
            return false;
    return true;
}

// Does nothing if the application's delegate does not implement TabletModalState.
void setOtherModalShown(bool shown)
{
    if (auto* state = dynamic_cast<TabletModalState*>(ui::Application::shared().delegate()))
        state->setIsOtherModalShown(shown);
}

} // namespace

iPadMyFlightsLisController::iPadMyFlightsLisController(std::string nibName)
    : iPadBaseViewController(std::move(nibName))
{
    // Both builders are registered here, ahead of the loading of the view and of the first row.
    registeriPadMyFlightsLisControllerNib();
    registeriPadMyFlightCellNib();
    const store::Context* mainContext = &StorageManager::sharedStorageManager().store().mainContext();
    // The handler holds a plain this, as weak_from_this is still empty inside a constructor.
    // mSaveToken therefore has to live no longer than the list.
    mSaveToken = foundation::NotificationCenter::defaultCenter().addObserver(
        store::ContextDidSaveNotification, mainContext,
        [this](const foundation::Notification& notification) { _contextDidChangedNotification(notification); });
}

// --- Appearance ----------------------------------------------------------------------------------

void iPadMyFlightsLisController::viewDidLoad()
{
    iPadBaseViewController::viewDidLoad();
    if (titleLabel())
        titleLabel()->setText(localizedString("myflight.list"));
    if (noFlightsLabel) {
        noFlightsLabel->setText(localizedString("myflight.no.flights"));
        // The flights may have been set before the view was loaded, when setMyFlightsArray had no
        // label to update.
        noFlightsLabel->setHidden(!mMyFlightsArray.empty());
    }
    if (editButton) {
        editButton->setTitle(localizedString("edit"), ui::ControlStateNormal);
        editButton->setTitle(localizedString("done"), ui::ControlStateSelected);
        // A selected button that is being pressed is in a combined state with a title of its own;
        // without this one it would fall back to the normal "edit".
        editButton->setTitle(localizedString("done"), ui::ControlStateSelected | ui::ControlStateHighlighted);
        editButton->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    }
}

void iPadMyFlightsLisController::viewWillAppear(bool animated)
{
    iPadBaseViewController::viewWillAppear(animated);
    services::Analytics::logEvent("MY_FLIGHT_SCREEN_OPENED");
    // Paired with the reset in viewWillDisappear, so the flag is up just while the list is on
    // screen.
    setOtherModalShown(true);
}

void iPadMyFlightsLisController::viewWillDisappear(bool animated)
{
    iPadBaseViewController::viewWillDisappear(animated);
    setOtherModalShown(false);
}

void iPadMyFlightsLisController::viewDidUnload()
{
    iPadBaseViewController::viewDidUnload();
    // The delegation is let go before the table it belongs to. The flights stay, so a view loaded
    // again can show them.
    tableDelegation.reset();
    tableView.reset();
    noFlightsLabel.reset();
    editButton.reset();
}

void iPadMyFlightsLisController::closeButtonAction()
{
    dismissModalViewControllerAnimated(true);
}

void iPadMyFlightsLisController::editButtonAction()
{
    _editing = !_editing;
    if (editButton)
        editButton->setSelected(_editing);
    if (tableView)
        tableView->setEditing(_editing, true);
}

void iPadMyFlightsLisController::setMyFlightsArray(std::vector<MyFlightRef> myFlightsArray)
{
    mMyFlightsArray = std::move(myFlightsArray);
    if (isViewLoaded() && noFlightsLabel)
        noFlightsLabel->setHidden(!mMyFlightsArray.empty());
}

// --- Table ---------------------------------------------------------------------------------------

int iPadMyFlightsLisController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(mMyFlightsArray.size());
}

double iPadMyFlightsLisController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return iPadMyFlightCell::Height;
}

std::shared_ptr<ui::TableViewCell> iPadMyFlightsLisController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<iPadMyFlightCell>(iPadMyFlightCell::ReuseIdentifier);
    if (!cell) {
        cell = iPadMyFlightCell::loadFromNib(this);
        if (!cell)
            return nullptr;
        // The buttons' actions hold the list weakly: a cell does not keep it alive, and a tap
        // after the list has gone does nothing.
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        auto onList = [weak](void (iPadMyFlightsLisController::*action)(ui::Button&)) {
            return [weak, action](ui::Control& control) {
                if (auto self = std::static_pointer_cast<iPadMyFlightsLisController>(weak.lock()))
                    ((*self).*action)(static_cast<ui::Button&>(control));
            };
        };
        // Actions are added only to a newly built cell, as a reused one still has them. They bind
        // to no row; the tag set below says which row is meant.
        cell->removeButton->addTarget(this, onList(&iPadMyFlightsLisController::_removeMyFlight),
                                      ui::ControlEventTouchUpInside);
        cell->shareButton->addTarget(this, onList(&iPadMyFlightsLisController::_shareMyFlight),
                                     ui::ControlEventTouchUpInside);
    }
    // Renewed on each use: a cell that showed row 2 and now serves row 9 has to lead flightAtTag
    // to index 9.
    cell->removeButton->setTag(indexPath.row);
    cell->shareButton->setTag(indexPath.row);
    // Filling the cell sets the share button's hidden state anew, so the text message check has to
    // come after it.
    if (indexPath.row >= 0 && indexPath.row < int(mMyFlightsArray.size()))
        cell->setMyFlight(mMyFlightsArray[std::size_t(indexPath.row)]);
    // No text message can be sent here: the share button stays out of sight.
    if (!web::MessageComposer::canSendText())
        cell->shareButton->setHidden(true);
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

bool iPadMyFlightsLisController::canEditRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return true;
}

ui::TableViewCellEditingStyle iPadMyFlightsLisController::editingStyleForRowAtIndexPath(ui::TableView& table,
                                                                                        ui::IndexPath)
{
    // Outside the edit mode the style is None, so a swipe on a row offers no deletion.
    return table.isEditing() ? ui::TableViewCellEditingStyle::Delete : ui::TableViewCellEditingStyle::None;
}

void iPadMyFlightsLisController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                    ui::IndexPath indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete)
        return;
    // The table may have no cell for this row; nothing is removed then.
    auto cell = std::dynamic_pointer_cast<iPadMyFlightCell>(table.cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    // The removal goes by the button's tag, not by the index path, so both ways of removing share
    // one method.
    _removeMyFlight(*cell->removeButton);
    if (mMyFlightsArray.empty() && editButton)
        editButton->setSelected(false);
}

void iPadMyFlightsLisController::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    // Taps on rows are ignored in edit mode. Otherwise a tap ends editing that is still open on
    // the row or the table, without animation.
    if (_editing)
        return;
    if (auto cell = table.cellForRowAtIndexPath(indexPath))
        cell->setEditing(false, false);
    table.setEditing(false, false);
}

// --- Removing and sharing ------------------------------------------------------------------------

MyFlightRef iPadMyFlightsLisController::flightAtTag(const ui::Button& sender) const
{
    // The tag is checked against the current list, which may have become shorter since the row was
    // filled.
    const int row = sender.tag();
    if (row < 0 || row >= int(mMyFlightsArray.size()))
        return nullptr;
    return mMyFlightsArray[std::size_t(row)];
}

// The order matters: identity and old list are copied first, then the flight is removed and the
// list read again, then the table is updated, and the delegate hears of it last. The local
// reference keeps the flight usable throughout.
void iPadMyFlightsLisController::_removeMyFlight(ui::Button& sender)
{
    MyFlightRef flight = flightAtTag(sender);
    if (!flight)
        return;
    const int row = sender.tag();
    if (tableView)
        if (auto cell = tableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)))
            cell->setEditing(false, false);
    // Read before the removal, while the flight still has its values; a flight without the field
    // is reported as nullopt.
    const std::optional<std::string> uniqueID =
        flight->has("uniqueID") ? std::optional<std::string>(flight->uniqueID()) : std::nullopt;
    // Copied before the removal, because a save during it can come back as a notification and
    // replace mMyFlightsArray.
    const std::vector<MyFlightRef> before = mMyFlightsArray;

    StorageManager& storage = StorageManager::sharedStorageManager();
    storage.removeMyFlight(flight);
    // Reading can save in its turn; the flag makes the observer skip those saves until the new
    // list is in place.
    mRereading = true;
    setMyFlightsArray(storage.getMyFlights().value_or(std::vector<MyFlightRef>{}));
    mRereading = false;

    // Reading again drops finished flights too: only a list that lost exactly this row slides.
    if (tableView) {
        // With five flights, removing row 1 normally leaves four and the row slides out. If the
        // read also drops a finished flight, three are left, and deleting a single row would no
        // longer match the row count, so the table reloads.
        if (lostExactlyRow(before, mMyFlightsArray, row))
            tableView->deleteRowsAtIndexPaths({ui::IndexPath::indexPathForRow(row, 0)}, ui::TableViewRowAnimation::Right);
        else
            tableView->reloadData();
    }
    if (mDelegate)
        mDelegate->myFlightDeleted(uniqueID);
    if (mMyFlightsArray.empty() && noFlightsLabel)
        noFlightsLabel->setHidden(false);
}

void iPadMyFlightsLisController::_shareMyFlight(ui::Button& sender)
{
    if (MyFlightRef flight = flightAtTag(sender))
        MyFlightDetailController::share(MyFlightDetailController::ShareTypeList, flight, this);
}

// --- Following the store -------------------------------------------------------------------------

void iPadMyFlightsLisController::_contextDidChangedNotification(const foundation::Notification& notification)
{
    // The handling below changes the list and the table without a lock, so a save reported on
    // another thread is logged and dropped.
    if (!foundation::RunLoop::isMainThread()) {
        foundation::logError("-[iPadMyFlightsLisController _contextDidChangedNotification:]",
                             "[NSThread isMainThread] == NO");
        return;
    }
    _checkUpdatedMyFligtsWithNotification(notification);
}

void iPadMyFlightsLisController::_checkUpdatedMyFligtsWithNotification(const foundation::Notification& notification)
{
    if (mRereading)
        return;
    const auto deleted = idsOf(notification.userInfo, store::DeletedObjectsKey);
    // Flights are matched by the text of their object ID, the form in which idsOf collects them.
    const bool lostListed = std::any_of(mMyFlightsArray.begin(), mMyFlightsArray.end(), [&](const MyFlightRef& flight) {
        return deleted.count(flight->objectID().toString()) > 0;
    });
    if (lostListed) {
        mRereading = true;
        // No value from the storage is treated as an empty list.
        mMyFlightsArray = StorageManager::sharedStorageManager().getMyFlights().value_or(std::vector<MyFlightRef>{});
        mRereading = false;
        reloadLater();
        return;
    }
    const auto updated = idsOf(notification.userInfo, store::UpdatedObjectsKey);
    // An update to a flight outside the list counts too. The array is not read again here; the
    // reload just fills the rows anew, for example after a reference was saved from a row's
    // editor.
    if (std::any_of(updated.begin(), updated.end(), isMyFlightID))
        reloadLater();
}

void iPadMyFlightsLisController::reloadLater()
{
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The list may be gone, or its view unloaded, by the time this runs, so both are checked then.
    // The reload uses the array as it is at that moment.
    foundation::dispatchMain([weak] {
        auto self = std::static_pointer_cast<iPadMyFlightsLisController>(weak.lock());
        if (self && self->tableView)
            self->tableView->reloadData();
    });
}
