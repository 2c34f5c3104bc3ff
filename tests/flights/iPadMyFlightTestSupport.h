#pragma once
// Shared by the tablet tracked-flight tests: a tablet-sized window, a launch handler that owns a
// boarding-wait manager and keeps the other-modal flag, and a start without tracked flights.

#include "core/StorageManager.h"
#include "core/TabletShell.h"
#include "flights/FlightWaitAlertManager.h"
#include "flights/FlightWaitOwner.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/flights/TrackedFlightsTestSupport.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/Wait.h"

#include <memory>
#include <string>
#include <vector>

namespace ipadtest {

// The tablet launch handler as the flight screen and the list see it.
class TabletOwner : public ui::ApplicationDelegate, public FlightWaitOwner, public TabletModalState {
public:
    FlightWaitAlertManager* flightWaitManager() override { return &manager; }
    void setIsOtherModalShown(bool shown) override { otherModalShown = shown; }

    FlightWaitAlertManager manager{nullptr, 22};
    bool otherModalShown = false;
};

class TabletTest : public trackedtest::TrackedFlightsTest, public testsupport::ScreenHarness {
protected:
    TabletTest()
        : ScreenHarness(testsupport::Device::Tablet)
    {
        // The store lives as long as the process: start each case without tracked flights.
        for (const auto& left : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
            storage.managedObjectContext().deleteObject(left);
        storage.saveContext();
        ui::Application::shared().setDelegate(owner);
    }
    ~TabletTest() override
    {
        while (auto* alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        window->setRootViewController(nullptr);
        owner->manager.cancel();
        ui::Application::shared().setDelegate(nullptr);
        // Replies still on their way land before the process ends.
        EXPECT_TRUE(testsupport::waitUntilIdle());
    }

    // A tracked flight `hoursAhead` from now to or from `airport`; without one it stays a flight
    // entered by number and date.
    MyFlightRef flight(const std::string& number, double hoursAhead, bool departure = true,
                       const std::string& airport = "CPH")
    {
        MyFlightRef tracked = trackedtest::track(number, clock.now().addingTimeInterval(hoursAhead * 3600), departure);
        EXPECT_TRUE(tracked);
        if (tracked && !airport.empty()) {
            tracked->setAirport(airport);
            storage.saveContext();
        }
        return tracked;
    }

    std::vector<std::string> storedNumbers()
    {
        std::vector<std::string> numbers;
        for (const auto& tracked : storage.getAllMyFlights().value_or(std::vector<MyFlightRef>{}))
            numbers.push_back(tracked->flight_id());
        return numbers;
    }

    StorageManager& storage = StorageManager::sharedStorageManager();
    std::shared_ptr<TabletOwner> owner = std::make_shared<TabletOwner>();
};

} // namespace ipadtest
