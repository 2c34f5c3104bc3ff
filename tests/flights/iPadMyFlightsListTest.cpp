#include "flights/iPadMyFlightsLisController.h"

#include "core/iPadBaseViewController.h"
#include "flights/iPadMyFlightCell.h"
#include "platform/services/Analytics.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"
#include "platform/ui/Animation.h"
#include "tests/flights/iPadMyFlightTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using trackedtest::homeTime;

// Stands for the flight screen: presents the list and hears its removals.
class Opener : public iPadBaseViewController, public iPadMyFlightsListDelegate {
public:
    void myFlightDeleted(const std::optional<std::string>& uniqueID) override { deleted.push_back(uniqueID); }
    std::vector<std::optional<std::string>> deleted;
};

class iPadMyFlightsListTest : public ipadtest::TabletTest {
protected:
    ~iPadMyFlightsListTest() override { list.reset(); }

    void open(std::vector<MyFlightRef> flights)
    {
        window->setRootViewController(opener);
        window->makeKeyAndVisible();
        list = std::make_shared<iPadMyFlightsLisController>("iPadMyFlightsLisController");
        list->setMyFlightsArray(std::move(flights));
        list->setDelegate(opener.get());
        opener->presentModalViewController(list, true);
        settle();
    }

    // Lets the slides finish and the turns of the loop run.
    void settle()
    {
        clock.advance(1);
        driver.runUntilIdle();
        window->layoutIfNeeded();
    }

    std::shared_ptr<iPadMyFlightCell> cell(int row)
    {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<iPadMyFlightCell>(
            list->tableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)));
    }

    std::vector<std::string> rows() const
    {
        std::vector<std::string> numbers;
        for (const auto& flight : list->myFlightsArray())
            numbers.push_back(flight->flight_id());
        return numbers;
    }

    // The row's delete control, then its confirmation on the app's purple.
    void deleteRow(int row)
    {
        auto rowCell = cell(row);
        ASSERT_TRUE(rowCell);
        ASSERT_TRUE(driver.tap(rowCell->convertPoint({10, rowCell->bounds().height() / 2}, nullptr)));
        window->layoutIfNeeded();
        ui::Button* confirm = rowCell->deleteConfirmationButton();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->backgroundImageForState(ui::ControlStateNormal), ui::Image::imageNamed("purpleBackground.png"));
        ASSERT_TRUE(driver.tap(*confirm));
    }

    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::shared_ptr<iPadMyFlightsLisController> list;
};

TEST_F(iPadMyFlightsListTest, AnEmptyListSaysSoWhileTheModalFlagIsUp)
{
    open({});
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(driver.isVisible(*list->noFlightsLabel));
    EXPECT_EQ(list->noFlightsLabel->text(), "You are not following any flights. Add one from the flight list.");
    EXPECT_EQ(list->titleLabel()->text(), "My flights");
    EXPECT_EQ(list->editButton->currentTitle(), "Edit");
    EXPECT_TRUE(owner->otherModalShown);
    std::ifstream events(services::Analytics::logFile());
    std::stringstream logged;
    logged << events.rdbuf();
    EXPECT_NE(logged.str().find("MY_FLIGHT_SCREEN_OPENED"), std::string::npos);

    list->closeButtonAction();
    settle();
    EXPECT_FALSE(opener->presentedViewController());
    EXPECT_FALSE(owner->otherModalShown);
}

// Rows are flights; the share button stays out of sight (no text message can be sent here), a row
// tap opens nothing, and the edit button switches the table's editing.
TEST_F(iPadMyFlightsListTest, RowsShowTheFlightsAndEditModeFollowsTheButton)
{
    open({flight("NX1", 1), flight("NX2", 2, false), flight("NX3", 8 * 24, true, "")});
    ASSERT_EQ(list->tableView->numberOfRowsInSection(0), 3);
    EXPECT_FALSE(driver.isVisible(*list->noFlightsLabel));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto rowCell = cell(row);
        ASSERT_TRUE(rowCell);
        EXPECT_EQ(rowCell->myFlight(), list->myFlightsArray()[std::size_t(row)]);
        EXPECT_TRUE(rowCell->shareButton->isHidden());
        EXPECT_EQ(rowCell->removeButton->tag(), row);
        EXPECT_EQ(rowCell->shareButton->tag(), row);
    }
    EXPECT_EQ(cell(2)->dateLabel->text(), "24.12.2026");

    ASSERT_TRUE(driver.tap(*cell(1)));
    EXPECT_EQ(opener->presentedViewController(), list.get());
    EXPECT_FALSE(list->presentedViewController());

    ASSERT_TRUE(driver.tap(*list->editButton));
    EXPECT_TRUE(list->editing());
    EXPECT_TRUE(list->editButton->isSelected());
    EXPECT_EQ(list->editButton->currentTitle(), "Done");
    EXPECT_TRUE(list->tableView->isEditing());
    ASSERT_TRUE(driver.tap(*list->editButton));
    EXPECT_FALSE(list->tableView->isEditing());
    EXPECT_EQ(list->editButton->currentTitle(), "Edit");
}

// A removed row slides out only when the list read again lost just that row; reading drops the
// flights that are over too, and others may have come meanwhile: then the table reloads.
TEST_F(iPadMyFlightsListTest, ARemovedRowSlidesOutOnlyWhenTheListLostJustThatRow)
{
    struct Case {
        const char* name;
        bool secondEnds;      // the second flight's gate closed and it is over by the removal
        bool anotherComes;    // a flight is tracked elsewhere while the list is open
        bool slides;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"just that row", false, false, true, {"NX2", "NX3"}},
        {"a finished flight went too", true, false, false, {"NX3"}},
        {"one went and another came", true, true, false, {"NX3", "NX4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyFlightRef first = flight("NX1", 1);
        MyFlightRef second = flight("NX2", -0.1);
        second->setGate_status(c.secondEnds ? "C" : "B");
        storage.saveContext();
        MyFlightRef third = flight("NX3", 3);
        open({first, second, third});
        ASSERT_EQ(rows(), (std::vector<std::string>{"NX1", "NX2", "NX3"}));
        clock.advance(5 * 60); // the second's gate closed more than 10 minutes before now
        if (c.anotherComes)
            flight("NX4", 4);

        ASSERT_TRUE(driver.tap(*list->editButton));
        auto removed = cell(0);
        deleteRow(0);
        EXPECT_EQ(ui::Animation::isAnimating(*removed), c.slides);
        EXPECT_EQ(removed->superview() == list->tableView.get(), c.slides);
        EXPECT_EQ(rows(), c.after);
        settle();
        EXPECT_EQ(list->tableView->numberOfRowsInSection(0), int(c.after.size()));
        EXPECT_EQ(cell(0)->myFlight()->flight_id(), c.after.front());
        EXPECT_EQ(opener->deleted, std::vector<std::optional<std::string>>{std::nullopt});

        opener->deleted.clear();
        list->closeButtonAction();
        settle();
        for (const auto& left : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
            storage.removeMyFlight(left);
    }
}

// The last row removed through the delete control: the no-flights text shows, the edit button is
// no longer selected, and the delegate hears the flight's feed identity.
TEST_F(iPadMyFlightsListTest, RemovingTheLastRowShowsTheNoFlightsText)
{
    MyFlightRef only = flight("NX1", 1);
    only->setUniqueID("NX1D");
    storage.saveContext();
    open({only});
    ASSERT_TRUE(driver.tap(*list->editButton));
    deleteRow(0);
    EXPECT_TRUE(storedNumbers().empty());
    EXPECT_TRUE(list->myFlightsArray().empty());
    EXPECT_FALSE(list->noFlightsLabel->isHidden());
    EXPECT_FALSE(list->editButton->isSelected());
    EXPECT_TRUE(list->editing());
    EXPECT_EQ(opener->deleted, std::vector<std::optional<std::string>>{std::string("NX1D")});
}

// A row button whose row is past the list (the list shrank since the row was filled) does
// nothing: no flight goes and the delegate hears nothing.
TEST_F(iPadMyFlightsListTest, AButtonOfARowPastTheListDoesNothing)
{
    open({flight("NX1", 1), flight("NX2", 2)});
    auto stale = std::make_shared<ui::Button>();
    for (int row : {2, 7, -1}) {
        SCOPED_TRACE(row);
        stale->setTag(row);
        list->_removeMyFlight(*stale);
        list->_shareMyFlight(*stale);
    }
    EXPECT_EQ(storedNumbers(), (std::vector<std::string>{"NX1", "NX2"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"NX1", "NX2"}));
    EXPECT_TRUE(opener->deleted.empty());
    stale->setTag(1);
    list->_shareMyFlight(*stale); // nothing can be sent here; the list stays as it is
    EXPECT_EQ(storedNumbers().size(), 2u);
}

// While open the list follows the store: a listed flight removed elsewhere leaves it, a changed
// flight shows its change once the save is over, and a notice off the main thread is ignored.
TEST_F(iPadMyFlightsListTest, TheListFollowsTheStoreWhileOpen)
{
    MyFlightRef first = flight("NX1", 1);
    MyFlightRef second = flight("NX2", 2);
    open({first, second});

    second->setGate("B9");
    storage.saveContext();
    settle();
    EXPECT_EQ(cell(1)->gateLabel->text(), "Gate B9");

    storage.removeMyFlight(first);
    EXPECT_EQ(rows(), std::vector<std::string>{"NX2"});
    settle();
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 1);
    EXPECT_EQ(cell(0)->myFlight(), second);
    EXPECT_TRUE(list->noFlightsLabel->isHidden());

    trackedtest::LogCapture log;
    const store::Context* mainContext = &storage.store().mainContext();
    const std::string id = second->objectID().toString();
    std::thread worker([&] {
        foundation::NotificationCenter::defaultCenter().post(store::ContextDidSaveNotification, mainContext,
                                                             {{store::DeletedObjectsKey, foundation::Array{id}}});
    });
    worker.join();
    EXPECT_TRUE(log.contains("ERROR::-[iPadMyFlightsLisController _contextDidChangedNotification:]:"
                             "[NSThread isMainThread] == NO"));
    EXPECT_EQ(rows(), std::vector<std::string>{"NX2"});
}

} // namespace
