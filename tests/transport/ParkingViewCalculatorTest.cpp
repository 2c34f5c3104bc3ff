// The parking screen's calculator on a device in another time zone: the fields and picker in the
// airport's time, the ten calculator envelopes, the table from the replies, two quick runs, and
// the dashes and the stopped indicator offline, also after two runs in one turn.

#include "ParkingViewTestSupport.h"

#include "platform/foundation/TimeZone.h"
#include "platform/services/SoapDate.h"
#include "tests/support/ScopedTimeZone.h"

#include <cstdlib>
#include <regex>

namespace {

constexpr double Hour = 3600;

class ParkingViewCalculatorTest : public parkingtest::ParkingViewTest {
protected:
    void SetUp() override
    {
        // A device on the other side of the Atlantic: the stay is still the airport's.
        m_zone.emplace("America/New_York");
        ParkingViewTest::SetUp();
    }
    void TearDown() override
    {
        ParkingViewTest::TearDown();
        m_zone.reset();
    }

    void scrollToCalculator()
    {
        auto& page = static_cast<ui::ScrollView&>(*screen->infoSubScreenView);
        page.scrollRectToVisible(screen->calculatorScrollView->frame(), false);
        driver->runUntilIdle();
    }
    std::vector<standin::RecordedRequest> calculatorRequests()
    {
        std::vector<standin::RecordedRequest> found;
        for (auto& request : standin.server().requestLog().forPath(standin::ParkingService::Path))
            if (request.param("webService") == standin::ParkingService::Calculator && request.header("Authorization"))
                found.push_back(request);
        return found;
    }
    static std::string element(const std::string& body, const std::string& name)
    {
        std::smatch match;
        if (std::regex_search(body, match, std::regex("<(?:\\w+:)?" + name + ">([^<]*)<")))
            return match[1];
        return {};
    }
    std::vector<std::string> shownPrices() const
    {
        std::vector<std::string> prices;
        for (const auto& row : screen->priceRows)
            prices.push_back(row.price->text());
        return prices;
    }
    static std::vector<std::string> pricesOfStay(double seconds)
    {
        std::vector<std::string> prices;
        for (int zone : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
            prices.push_back(std::to_string(standin::ParkingService::priceOfStay(zone, seconds)) + ",-");
        return prices;
    }

private:
    std::optional<testsupport::ScopedTimeZone> m_zone;
};

TEST_F(ParkingViewCalculatorTest, FieldsPickerAndEnvelopesUseTheAirportsTime)
{
    open();
    ASSERT_TRUE(waitForIdle());
    const auto oslo = foundation::TimeZone::named("Europe/Oslo");
    // 10:30 in Oslo on Monday: the stay runs from Tuesday 10:30 to 11:30, airport time.
    EXPECT_EQ(screen->fromDateAndTimeTextField->text(), "15.12.2026, 10:30");
    EXPECT_EQ(screen->tillDateAndTimeTextField->text(), "15.12.2026, 11:30");
    EXPECT_EQ(screen->parkingCalculatorDatePicker->timeZone().secondsFromGMT(clock.now()),
              oslo.secondsFromGMT(clock.now()));
    std::vector<std::string> dashes(10, "-");
    EXPECT_EQ(shownPrices(), dashes);
    EXPECT_EQ(screen->priceRows[8].access->text(), "50 m walk to the terminal");

    // The end field opens the picker on the end; done changes only the end.
    scrollToCalculator();
    ASSERT_TRUE(driver->tap(*screen->tillDateAndTimeTextField));
    settle();
    EXPECT_FALSE(screen->tillDateAndTimeTextField->isEditing());
    EXPECT_FALSE(screen->parkingCalculatorDatePicker->isHidden());
    EXPECT_EQ(screen->parkingCalculatorDatePicker->tag(), ParkingViewController::TillFieldTag);
    EXPECT_EQ(screen->parkingCalculatorDatePicker->date(), screen->tillDateAndTimeDate);
    EXPECT_EQ(screen->pickerView->frame().origin.y + screen->pickerView->frame().size.height,
              screen->view()->bounds().size.height);
    screen->parkingCalculatorDatePicker->setDate(screen->tillDateAndTimeDate.addingTimeInterval(2 * Hour));
    ASSERT_TRUE(driver->tap(*screen->pickerDoneButton));
    settle();
    EXPECT_EQ(screen->tillDateAndTimeTextField->text(), "15.12.2026, 13:30");
    EXPECT_EQ(screen->fromDateAndTimeTextField->text(), "15.12.2026, 10:30");
    EXPECT_EQ(screen->pickerView->frame().origin.y, screen->view()->bounds().size.height);

    standin.server().requestLog().clear();
    // The replies are held while the indicator is looked at: on a slow machine the tap's own
    // turns of the loop could otherwise receive them all.
    standin.server().faults().set(standin::ParkingService::Path, {.delayMs = 600'000});
    ASSERT_TRUE(driver->tap(*screen->generatePricesButton));
    EXPECT_TRUE(loading());
    standin.server().faults().clear(standin::ParkingService::Path);
    ASSERT_TRUE(waitForIdle());
    auto requests = calculatorRequests();
    ASSERT_EQ(requests.size(), 10u);
    std::vector<std::string> carParks;
    for (const auto& request : requests) {
        carParks.push_back(element(request.body, "P-Hus_No"));
        EXPECT_EQ(element(request.body, "Fra_dato"), services::SoapDate::string(screen->fromDateAndTimeDate, oslo));
        EXPECT_EQ(element(request.body, "Til_dato"), services::SoapDate::string(screen->tillDateAndTimeDate, oslo));
        EXPECT_NE(element(request.body, "Fra_dato").find("2026-12-15T10:30"), std::string::npos);
    }
    std::ranges::sort(carParks);
    EXPECT_EQ(carParks, (std::vector<std::string>{"1100", "1101", "1102", "1103", "1104", "1105", "1106", "1107",
                                                  "1110", "1111"}));
    EXPECT_EQ(shownPrices(), pricesOfStay(3 * Hour));
}

TEST_F(ParkingViewCalculatorTest, TwoQuickRunsShowTheSecondAndStopTheIndicatorOnce)
{
    open();
    ASSERT_TRUE(waitForIdle());
    const auto oslo = foundation::TimeZone::named("Europe/Oslo");
    standin.server().faults().set(standin::ParkingService::Path, {.delayMs = 100});
    standin.server().requestLog().clear();
    screen->generatePrices();
    screen->tillDateAndTimeDate = screen->fromDateAndTimeDate.addingTimeInterval(30 * Hour);
    screen->generatePrices();
    // The first run's open requests were dropped from the count.
    EXPECT_EQ(screen->calculator().activeRequestsCount(), 10);

    int stops = 0;
    bool wasLoading = loading();
    auto watch = [&] {
        if (wasLoading && !loading())
            ++stops;
        wasLoading = loading();
    };
    ASSERT_TRUE(waitFor([&] {
        watch();
        return !loading();
    }));
    // Replies of the first run still on the wire must change nothing.
    ASSERT_TRUE(standin.waitForAnswers(standin::ParkingService::Path));
    watch();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(shownPrices(), pricesOfStay(30 * Hour));
    EXPECT_EQ(screen->calculator().activeRequestsCount(), 0);
    const std::string secondEnd = services::SoapDate::string(screen->tillDateAndTimeDate, oslo);
    int secondRun = 0;
    for (const auto& request : calculatorRequests())
        secondRun += element(request.body, "Til_dato") == secondEnd;
    EXPECT_EQ(secondRun, 10);
}

TEST_F(ParkingViewCalculatorTest, OfflineEveryRowKeepsItsDashAndTheIndicatorStops)
{
    open();
    ASSERT_TRUE(waitForIdle());
    foundation::Reachability::setForcedOffline(true);
    screen->generatePrices();
    EXPECT_TRUE(loading());
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(shownPrices(), std::vector<std::string>(10, "-"));
    EXPECT_EQ(screen->calculator().activeRequestsCount(), 0);
    // The failures wrote the kept prices into the bubble again, which stays open.
    EXPECT_DOUBLE_EQ(screen->parkingInfo->alpha(), 1);
    EXPECT_EQ(bubbleText(22), screen->zoneTable().zone(2).mPerHour);
}

// Offline every request fails before it is sent; a second run in the same turn counts the first
// run's ten off, so the indicator stops once the second run's have failed.
TEST_F(ParkingViewCalculatorTest, TwoRunsInOneTurnOfflineStopTheIndicator)
{
    open();
    ASSERT_TRUE(waitForIdle());
    foundation::Reachability::setForcedOffline(true);
    screen->generatePrices();
    screen->generatePrices();
    EXPECT_EQ(screen->calculator().activeRequestsCount(), 10);
    EXPECT_TRUE(loading());
    ASSERT_TRUE(waitForIdle()) << "requests still counted: " << screen->calculator().activeRequestsCount();
    EXPECT_EQ(screen->calculator().activeRequestsCount(), 0);
    EXPECT_EQ(shownPrices(), std::vector<std::string>(10, "-"));
}

TEST_F(ParkingViewCalculatorTest, OfflineAtOpeningShowsTheKeptPricesOrDashes)
{
    // First opening online keeps the prices; the next one offline shows them from the store.
    open();
    ASSERT_TRUE(waitForIdle());
    const std::string kept = screen->zoneTable().zone(2).mPerDay;
    leave();
    foundation::Reachability::setForcedOffline(true);
    open();
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(bubbleText(23), kept);
    EXPECT_EQ(bubbleText(20), "P2");
}

} // namespace
