// Pictures of the parking screen at phone size against their references (fonts pinned): the zone
// map with P10's bubble and its prices, the calculator's table after a run, the reminder page with
// a reminder saved by hand, and the map overlay with the car's pin.

#include "ParkingViewTestSupport.h"

#include "platform/map/GeoMapView.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScopedTimeZone.h"

#include <cstdlib>

namespace {

class ParkingViewPictureTest : public parkingtest::ParkingViewTest {
protected:
    void SetUp() override
    {
        m_zone.emplace("Europe/Oslo");
        ParkingViewTest::SetUp();
    }
    void expectPicture(const std::string& name)
    {
        settle();
        EXPECT_TRUE(testsupport::matchesReference(*window, testsupport::referencePicture("transport", name)));
    }

private:
    std::optional<testsupport::ScopedTimeZone> m_zone;
};

TEST_F(ParkingViewPictureTest, Bubbles)
{
    open();
    ASSERT_TRUE(waitForIdle());
    screen->showInfoClick(*screen->p10Button);
    expectPicture("parking-bubbles");
}

TEST_F(ParkingViewPictureTest, Calculator)
{
    open();
    ASSERT_TRUE(waitForIdle());
    auto& page = static_cast<ui::ScrollView&>(*screen->infoSubScreenView);
    page.scrollRectToVisible(screen->calculatorScrollView->frame(), false);
    screen->generatePrices();
    ASSERT_TRUE(waitForIdle());
    expectPicture("parking-calculator");
}

TEST_F(ParkingViewPictureTest, Reminder)
{
    open();
    ASSERT_TRUE(waitForIdle());
    screen->parkingSubScreensScrollView->setContentOffset({screen->parkingSubScreensScrollView->frame().size.width, 0});
    screen->parkingZoneForReminderTextField->setText("P3");
    screen->noteForReminderTextField->setText("Row 12, by the lift");
    screen->savePositionForReminder();
    expectPicture("parking-reminder");
}

TEST_F(ParkingViewPictureTest, Overlay)
{
    // Offline: the map draws its own plain look under the pin, with no tile arriving late.
    foundation::Reachability::setForcedOffline(true);
    auto& provider = services::LocationProvider::shared();
    provider.setRequestAnswer(services::AuthorizationStatus::AuthorizedWhenInUse);
    provider.setCurrentLocation(services::Location{{60.2011, 11.0832}, 12.5, clock.now()});
    open();
    screen->getPositionFromGPS();
    ASSERT_TRUE(waitFor([&] { return screen->parkingMapView->userLocation().location().has_value(); }));
    settle();
    screen->savePosition();
    expectPicture("parking-overlay");
}

} // namespace
