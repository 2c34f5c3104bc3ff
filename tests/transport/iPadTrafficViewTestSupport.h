#pragma once
// What the tablet travel view tests share: a stand-in, settings in a temporary folder, the clock at
// 10:07 on 17 December (home zone), a tablet window whose page holds the view as the hub would
// (the page also hears noData), the configuration naming this test's stand-in, a saved stop per type, the travel requests the stand-in saw, and
// waiting for the view's requests to end.

#include "core/Utils.h"
#include "core/iPadTabViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "standin/TravelService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/transport/TravelStopTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "transport/iPadTrafficCell.h"
#include "transport/iPadTrafficView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ipadtraffictest {

inline foundation::Date home(int year, int month, int day, int hour, int minute)
{
    return *foundation::Calendar::gregorian(Utils::homeTimeZone()).date({year, month, day, hour, minute, 0});
}

inline const std::string OsloS = std::to_string(standin::TravelService::OsloStopId);

// The hub's part: presents the transfer page and hears whether the no-data text shows.
class TestHub : public iPadTabViewController, public iPadTrafficNoData {
public:
    void noData(bool shown) override { reports.push_back(shown); }
    std::vector<bool> reports;
};

class iPadTrafficViewTest : public testsupport::ScreenTest {
protected:
    iPadTrafficViewTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        // The configuration names this test's stand-in.
        auto& bundle = foundation::Bundle::main();
        savedInfo = bundle.infoDictionary();
        if (auto info = foundation::PropertyList::readFile(bundle.bundlePath() / "Info.plist"))
            bundle.setInfoDictionaryForTesting(std::move(*info));
        uitest::pinFonts();
        foundation::RunLoop::main();
        // No stop saved by an earlier test.
        for (const char* type : {"train", "bus"})
            foundation::UserDefaults::standard().removeObjectForKey(TrafficStationSearchCriteria::storeKey(type));
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Pad);
        Utils::setScreenInfo(ui::Screen::TabletSize.height, true);
        ScreenTest::show(hub);
    }
    void TearDown() override
    {
        if (view)
            view->removeFromSuperview();
        view.reset();
        ScreenTest::TearDown();
        foundation::Reachability::setForcedOffline(false);
        ui::Screen::main().setIdiom(ui::UserInterfaceIdiom::Phone);
        Utils::setScreenInfo(ui::Screen::PhoneSize.height, false);
        foundation::Bundle::main().setInfoDictionaryForTesting(savedInfo);
    }

    // The archive's keys follow the current-type setting, which is put back afterwards.
    static TrafficStationSearchCriteria storedStop(const std::string& type)
    {
        const foundation::Value current = Utils::getSettings("TrafficCurrentKey");
        Utils::setSettings("TrafficCurrentKey", type);
        TrafficStationSearchCriteria stop;
        TrafficStationSearchCriteria::loadTrafficSearchCriteria(stop, type);
        Utils::setSettings("TrafficCurrentKey", current);
        return stop;
    }

    // The view laid out in the hub's page, connected as the hub connects it; nothing searched yet.
    iPadTrafficView& load()
    {
        if (view)
            view->removeFromSuperview();
        view = iPadTrafficView::loadFromNib();
        hub->view()->addSubview(view);
        view->setFrame({{0, 100}, iPadTrafficView::LayoutSize});
        view->setMDelegate(hub.get());
        view->setParent(hub.get());
        return *view;
    }
    // As the hub's train or bus button: the type, then a search.
    iPadTrafficView& show(bool trains)
    {
        if (!view)
            load();
        view->setTrains(trains);
        view->getTravel();
        return *view;
    }
    // Until none of the view's four requests runs, and what followed has run.
    bool waitForTrips()
    {
        const bool ended = foundation::RunLoop::main().runUntil([&] { return !view->isSearching(); }, 30);
        driver.runUntilIdle();
        return ended;
    }

    standin::TravelService& travel() { return standin.server().service<standin::TravelService>(); }
    std::vector<standin::RecordedRequest> travelRequests()
    {
        return standin.server().requestLog().forPath(standin::TravelService::TravelsPath);
    }

    ui::TableView& table(bool toQXA) { return toQXA ? *view->tableToQXA : *view->tableFromQXA; }
    std::shared_ptr<iPadTrafficCell> cell(bool toQXA, int row)
    {
        return std::dynamic_pointer_cast<iPadTrafficCell>(table(toQXA).cellForRowAtIndexPath({0, row}));
    }
    // Departure, kind of service, travel time, arrival of a shown row.
    std::vector<std::string> rowTexts(bool toQXA, int row)
    {
        auto shown = cell(toQXA, row);
        if (!shown)
            return {};
        return {shown->labelDeparture->text(), shown->labelName->text(), shown->labelRemarks->text(),
                shown->labelArrival->text()};
    }
    bool indicatorShown() const { return view->viewIndicator->superview() != nullptr; }

    testsupport::TempAppDir dir;
    testsupport::StandinFixture standin;
    foundation::Value savedInfo;
    testsupport::ManualClock clock{home(2026, 12, 17, 10, 7)};
    std::shared_ptr<TestHub> hub = std::make_shared<TestHub>();
    std::shared_ptr<iPadTrafficView> view;
};

} // namespace ipadtraffictest
