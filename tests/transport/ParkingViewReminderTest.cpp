// The parking screen's position page: the reminder by hand kept across openings, the zone picker,
// and the reminder by position on the map overlay (permission, rounding, one pin, one zoom per
// opening, no save without a fix).

#include "ParkingViewTestSupport.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/map/GeoMapView.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "tests/support/ScopedTimeZone.h"
#include "transport/QXAMapAnnotation.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The two places lie 0.0072 degrees of latitude apart, well beyond the 1e-3 tolerance of the zoom
// checks, so a map centred on one cannot pass for a map centred on the other.
const services::Coordinate Terminal{60.1939, 11.1004};
const services::Coordinate CarPark{60.2011, 11.0832};

class ParkingViewReminderTest : public parkingtest::ParkingViewTest {
protected:
    void SetUp() override
    {
        // The test clock starts at 09:30 UTC, so the expected "14.12.2026, 10:30" holds only with
        // the Oslo zone in force. It is set before the base class builds anything.
        m_zone.emplace("Europe/Oslo");
        ParkingViewTest::SetUp();
    }
    void TearDown() override
    {
        // The base class drops the screen first, so the screen lives entirely within the Oslo
        // zone; the earlier zone returns only afterwards.
        ParkingViewTest::TearDown();
        m_zone.reset();
    }

    // Moves to the second page by setting the offset to one page width, without a swipe, and lets
    // the loop run so that the page's controls are in place for the driver's taps.
    void showPositionPage()
    {
        const double width = screen->parkingSubScreensScrollView->frame().size.width;
        screen->parkingSubScreensScrollView->setContentOffset({width, 0});
        driver->runUntilIdle();
    }
    // Grants permission and sets what the provider knows. With nullopt the permission is there but
    // no position is, which keeps a missing fix apart from a denied permission. Call it before the
    // overlay opens.
    static void allowLocating(std::optional<services::Location> fix)
    {
        auto& provider = services::LocationProvider::shared();
        provider.setRequestAnswer(services::AuthorizationStatus::AuthorizedWhenInUse);
        provider.setCurrentLocation(std::move(fix));
    }
    // The accuracy goes in unchecked, so a test can build an invalid fix with a negative one. The
    // time is the moment of the call.
    static services::Location fixAt(services::Coordinate where, double accuracy)
    {
        return {where, accuracy, foundation::Date::now()};
    }
    // Opens the map overlay as a traveller would, by the button. An ASSERT that fails in here ends
    // only this helper and not the calling test, whose own checks then still run.
    void openOverlay()
    {
        ASSERT_TRUE(driver->tap(*screen->getPositionFromGPSButton));
        settle();
        settle();
    }
    // Collects just the annotations of the car's type; the cast gives null for other kinds and
    // they are left out, so the size is the number of car pins and not of everything on the map.
    std::vector<std::shared_ptr<QXAMapAnnotation>> pins() const
    {
        std::vector<std::shared_ptr<QXAMapAnnotation>> found;
        for (const auto& annotation : screen->parkingMapView->annotations())
            if (auto pin = std::dynamic_pointer_cast<QXAMapAnnotation>(annotation))
                found.push_back(pin);
        return found;
    }
    static std::string events()
    {
        // The log is read afresh at each call, so it shows what was written up to then. If the
        // file cannot be opened the text is empty, and a search for an event then fails the test.
        std::stringstream text;
        text << std::ifstream(services::Analytics::logFile()).rdbuf();
        return text.str();
    }

private:
    // Optional, so that the zone can begin in SetUp and end in TearDown at a chosen point instead
    // of with the fixture's construction and destruction.
    std::optional<testsupport::ScopedTimeZone> m_zone;
};

TEST_F(ParkingViewReminderTest, FirstUseShowsP1AnEmptyNoteAndNoSavedReminders)
{
    open();
    EXPECT_EQ(screen->parkingZoneForReminderTextField->text(), "P1");
    EXPECT_EQ(screen->noteForReminderTextField->text(), "");
    EXPECT_EQ(screen->noteForReminderTextField->placeholder(), "Note, e.g. row and floor");
    for (auto* label : {screen->descriptionForPositionLabel.get(), screen->detailsForPositionLabel.get(),
                        screen->descriptionForPositionGPSLabel.get(), screen->detailsForPositionGPSLabel.get(),
                        screen->accuracyForPositionGPSLabel.get()})
        EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(pins().empty());
    EXPECT_EQ(screen->positionByGPSLabel->text(), "FIND MY CAR ON THE MAP");
}

TEST_F(ParkingViewReminderTest, StoredRemindersOfTheWrongShapeReadAsNone)
{
    auto& defaults = foundation::UserDefaults::standard();
    // Packs a dictionary as property list bytes, so that the cases built with it are wrong in one
    // field and not already in their container.
    auto archive = [](foundation::Dictionary dictionary) {
        auto text = foundation::PropertyList::serialize(foundation::Value(std::move(dictionary)));
        return foundation::Value(foundation::Bytes(text->begin(), text->end()));
    };
    // In order: text instead of bytes, a number as the note, bytes that are no property list, a
    // latitude given as text, and a time given as text. In the dictionaries the other fields are
    // well formed, so a reader that checked only some fields would let one through.
    const std::pair<const char*, foundation::Value> cases[] = {
        {"manualReminder", foundation::Value("P3")},
        {"manualReminder", archive({{"manualZone", "P3"}, {"manualNote", 7}, {"manualTime", foundation::Date::now()}})},
        {"manualReminder", foundation::Value(foundation::Bytes{'x', 'y'})},
        {"gpsReminder", archive({{"gpsTime", foundation::Date::now()}, {"gpsLat", "60"}, {"gpsLong", 11.0},
                                 {"gpsAccuracy", 5}})},
        {"gpsReminder", archive({{"gpsTime", "today"}, {"gpsLat", 60.0}, {"gpsLong", 11.0}, {"gpsAccuracy", 5}})},
    };
    for (const auto& [key, value] : cases) {
        defaults.setObject(key, value);
        // Both readers run for each case, and the entry is removed afterwards, so no bad value
        // lingers to influence the next one.
        EXPECT_FALSE(ParkingViewController::storedManualReminder());
        EXPECT_FALSE(ParkingViewController::storedGpsReminder());
        defaults.removeObjectForKey(key);
    }
    // This entry has a usable zone, P3, beside its bad note. The field must still read P1: a
    // reminder is taken whole or not at all.
    defaults.setObject("manualReminder", cases[1].second);
    open();
    EXPECT_EQ(screen->parkingZoneForReminderTextField->text(), "P1");
    EXPECT_TRUE(screen->detailsForPositionLabel->isHidden());
}

TEST_F(ParkingViewReminderTest, TheZonePickerOffersNineZonesAndDonePutsTheChoiceInTheField)
{
    open();
    showPositionPage();
    ASSERT_TRUE(driver->tap(*screen->parkingZoneForReminderTextField));
    settle();
    // The tap brings up the zone picker in place of text editing, so the field must not be left in
    // its editing state.
    EXPECT_FALSE(screen->parkingZoneForReminderTextField->isEditing());
    EXPECT_FALSE(screen->parkingZonePicker->isHidden());
    EXPECT_TRUE(screen->parkingCalculatorDatePicker->isHidden());
    auto* picker = screen->parkingZonePicker.get();
    ASSERT_EQ(picker->numberOfRowsInComponent(0), 9);
    std::vector<std::string> titles;
    for (int row = 0; row < 9; ++row)
        titles.push_back(screen->titleForRow(picker, row, 0));
    EXPECT_EQ(titles, (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P10"}));
    // Rows are not zone numbers: no P8 or P9 is offered, so row 8, the last of nine, is P10.
    picker->selectRow(8, 0, false);
    ASSERT_TRUE(driver->tap(*screen->pickerDoneButton));
    settle();
    EXPECT_EQ(screen->parkingZoneForReminderTextField->text(), "P10");
    // A closed picker is parked just below the view: its top edge equals the view's height.
    EXPECT_EQ(screen->pickerView->frame().origin.y, screen->view()->bounds().size.height);
}

TEST_F(ParkingViewReminderTest, AManualReminderIsKeptAcrossOpenings)
{
    open();
    showPositionPage();
    screen->parkingZoneForReminderTextField->setText("P4");
    ASSERT_TRUE(driver->tap(*screen->noteForReminderTextField));
    EXPECT_TRUE(screen->noteForReminderTextField->isEditing());
    ASSERT_TRUE(driver->type("Row 12, by the lift"));
    // No save button is tapped here. Return both ends the editing and saves, which the time label
    // and the logged event confirm.
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_FALSE(screen->noteForReminderTextField->isFirstResponder());
    EXPECT_EQ(screen->detailsForPositionLabel->text(), "14.12.2026, 10:30");
    EXPECT_NE(events().find("\"TYPE\":\"MANUAL\""), std::string::npos);
    // Leaving destroys the screen, so whatever the second opening shows has to come from the
    // stored reminder and not from the old controls.
    leave();

    // One hour on, a label that took its time from the opening would read 11:30; the saved 10:30
    // must stay.
    clock.advance(3600);
    open();
    EXPECT_EQ(screen->parkingZoneForReminderTextField->text(), "P4");
    EXPECT_EQ(screen->noteForReminderTextField->text(), "Row 12, by the lift");
    EXPECT_FALSE(screen->detailsForPositionLabel->isHidden());
    EXPECT_EQ(screen->detailsForPositionLabel->text(), "14.12.2026, 10:30");
}

TEST_F(ParkingViewReminderTest, SavingThePositionRoundsTheAccuracyAndLeavesOnePinAtTheLastPlace)
{
    allowLocating(fixAt(Terminal, 12.5));
    open();
    showPositionPage();
    openOverlay();
    EXPECT_EQ(screen->realMapView->frame(), screen->view()->bounds());
    EXPECT_EQ(screen->parkingMapView->mapType(), map::MapType::Satellite);
    // Saving needs a position, so the test waits until the map itself holds one before it reads
    // the accuracy or taps save.
    ASSERT_TRUE(waitFor([&] { return screen->parkingMapView->userLocation().location().has_value(); }));
    // 12.5 rounds up to 13. The same whole number appears here, in the stored reminder and in the
    // text of the position page.
    EXPECT_EQ(screen->currentAccuracyGPSLabel->text(), "13 m");
    EXPECT_FALSE(screen->locationUpdatingIndicator->isAnimating());

    ASSERT_TRUE(driver->tap(*screen->savePositionGPSButton));
    auto stored = ParkingViewController::storedGpsReminder();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->accuracy, 13);
    EXPECT_EQ(screen->accuracyForPositionGPSLabel->text(), "with 13 metre accuracy");
    EXPECT_NE(events().find("\"TYPE\":\"GPS\""), std::string::npos);

    // A second, different fix makes the next save distinguishable: the pin has to move to the car
    // park and the text change from 13 to 4 metres, without a second pin being left at the
    // terminal.
    services::LocationProvider::shared().deliverLocation(fixAt(CarPark, 4));
    settle(0.1);
    ASSERT_TRUE(driver->tap(*screen->savePositionGPSButton));
    ASSERT_EQ(pins().size(), 1u);
    EXPECT_EQ(pins()[0]->coordinate(), CarPark);
    EXPECT_EQ(pins()[0]->title(), "My car");
    EXPECT_EQ(screen->accuracyForPositionGPSLabel->text(), "with 4 metre accuracy");

    // A new opening shows the same single pin.
    leave();
    open();
    ASSERT_EQ(pins().size(), 1u);
    // The comparison is exact, so the coordinate must come back from storage without any rounding;
    // only the accuracy is rounded.
    EXPECT_EQ(pins()[0]->coordinate(), CarPark);
    EXPECT_FALSE(screen->accuracyForPositionGPSLabel->isHidden());
}

TEST_F(ParkingViewReminderTest, WithoutAFixNothingIsSaved)
{
    // Permission is granted here, so the missing position is the only reason for saving nothing.
    allowLocating(std::nullopt);
    open();
    showPositionPage();
    openOverlay();
    settle();
    EXPECT_FALSE(screen->locationUpdatingIndicator->isAnimating());
    ASSERT_TRUE(driver->tap(*screen->savePositionGPSButton));
    EXPECT_FALSE(ParkingViewController::storedGpsReminder());
    EXPECT_TRUE(pins().empty());

    // A fix of invalid accuracy is no better.
    services::LocationProvider::shared().deliverLocation(fixAt(Terminal, -1));
    settle(0.1);
    screen->savePosition();
    EXPECT_FALSE(ParkingViewController::storedGpsReminder());
}

TEST_F(ParkingViewReminderTest, ADeniedPermissionShowsTheAlertAndStillOpensTheMap)
{
    services::LocationProvider::shared().setRequestAnswer(services::AuthorizationStatus::Denied);
    open();
    showPositionPage();
    openOverlay();
    // The refusal is the answer to a request, so the alert may need some turns of the loop; 100
    // turns is the limit.
    ASSERT_TRUE(waitFor([] { return ui::AlertView::visibleAlert() != nullptr; }, 100));
    EXPECT_EQ(ui::AlertView::visibleAlert()->title(), "Location services are off");
    EXPECT_EQ(ui::AlertView::visibleAlert()->buttonTitleAtIndex(0), "OK");
    EXPECT_EQ(screen->realMapView->frame(), screen->view()->bounds());
    EXPECT_FALSE(screen->locationUpdatingIndicator->isAnimating());
    ui::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    settle();

    // Denied before: the next opening says so at once.
    screen->hideRealMapView();
    settle();
    openOverlay();
    // There is no waiting this time: the refusal is already known, so the alert must be up once
    // the overlay has opened.
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    ui::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    settle();
}

TEST_F(ParkingViewReminderTest, TheMapZoomsOnTheFirstFixOfEachOpeningOnly)
{
    allowLocating(fixAt(Terminal, 8));
    open();
    showPositionPage();
    openOverlay();
    // The flag is still set while the overlay waits for its first fix and is cleared when that fix
    // has been used, which makes it the signal that the zoom has begun.
    ASSERT_TRUE(waitFor([&] { return !screen->zoomsOnNextFix(); }));
    settle();
    auto& mapView = *screen->parkingMapView;
    const auto zoomed = mapView.region();
    EXPECT_NEAR(zoomed.center.latitude, Terminal.latitude, 1e-3);
    // A map fits a square region to its own proportions, so the expected span goes through the
    // same fitting before it is compared, with 5 percent allowed.
    const auto expected = mapView.regionThatFits(map::CoordinateRegion::withDistance(
        Terminal, ParkingViewController::FirstFixRegionMetres, ParkingViewController::FirstFixRegionMetres));
    EXPECT_NEAR(zoomed.span.latitudeDelta, expected.span.latitudeDelta, expected.span.latitudeDelta * 0.05);

    // The traveller looks elsewhere; the next fix leaves the map where it is.
    const map::CoordinateRegion elsewhere = map::CoordinateRegion::withDistance({59.9, 10.7}, 5000, 5000);
    mapView.setRegion(elsewhere, false);
    // Read back from the map, since the region it settles on may differ from the one asked for;
    // the later check is against this one.
    const auto moved = mapView.region();
    services::LocationProvider::shared().deliverLocation(fixAt(CarPark, 5));
    settle();
    EXPECT_NEAR(mapView.region().center.latitude, moved.center.latitude, 1e-9);
    // Shows that the second fix did reach the screen, so the unmoved map is a decision and not a
    // fix that never came.
    EXPECT_EQ(screen->currentAccuracyGPSLabel->text(), "5 m");

    // Closed and opened anew: the first fix zooms again.
    ASSERT_TRUE(driver->tap(*screen->hideRealMapButton));
    settle();
    EXPECT_EQ(screen->realMapView->frame().origin.y, screen->view()->bounds().size.height);
    // Opening the overlay sets the zoom flag again on the same screen object, so one zoom belongs
    // to an opening and not to the lifetime of the screen.
    openOverlay();
    services::LocationProvider::shared().deliverLocation(fixAt(CarPark, 5));
    ASSERT_TRUE(waitFor([&] { return !screen->zoomsOnNextFix(); }));
    settle();
    EXPECT_NEAR(mapView.region().center.latitude, CarPark.latitude, 1e-3);
}

} // namespace
