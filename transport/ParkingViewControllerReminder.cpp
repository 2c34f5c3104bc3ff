// The parking screen's position page: the reminder by hand (zone and note) and by position on the
// satellite map, each kept in the user defaults as a property-list archive of a dictionary.

#include "transport/ParkingViewController.h"

#include "core/TextFieldBackground.h"
#include "core/Utils.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/map/GeoMapView.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocationManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "transport/QXAMapAnnotation.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cmath>

using foundation::localizedString;

namespace {

// Keeps two independent parking reminders, one typed and one taken from the map, and shows them
// again. Each save writes its dictionary under its own key and then calls updateView, which reads
// storage back, so the labels and the pin reflect what was kept. The map path starts in
// getPositionFromGPS: once the overlay has slid in, openOverlayFinished checks the permission,
// asks for it if undecided, and turns on the map's user location. Fixes then reach
// didUpdateUserLocation, and savePosition stores the current one. The zoom flag and the updating
// indicator carry state between these callbacks.
constexpr double AccuracyGap = 5;

// Uses the root locale so that the result does not follow the device's language; under Turkish
// rules, for one, "i" would become a dotted capital.
std::string upperCase(const std::string& text)
{
    std::string upper;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

// Replaces the first "%d" by plain text search, not by printf rules, so a translation without it,
// or with other percent signs, comes through unharmed. 12 turns "with %d meter accuracy" into
// "with 12 meter accuracy".
std::string fillNumber(const std::string& format, long number)
{
    std::string text = format;
    if (auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

// Reminder times in the device's own zone, as the traveller reads their watch.
std::string reminderTime(foundation::Date date)
{
    static const foundation::DateFormatter formatter("dd.MM.yyyy, HH:mm", foundation::TimeZone::device());
    return formatter.string(date);
}

// A missing key, a value that is not bytes, an archive that does not parse and a root that is no
// dictionary all give an empty dictionary, which the callers then treat as having no reminder.
foundation::Dictionary storedDictionary(const char* key)
{
    const foundation::Value stored = foundation::UserDefaults::standard().objectForKey(key);
    const foundation::Bytes* bytes = stored.bytes();
    if (!bytes)
        return {};
    auto value = foundation::PropertyList::parse(*bytes);
    if (!value || !value->dictionary())
        return {};
    return *value->dictionary();
}

void storeDictionary(const char* key, foundation::Dictionary dictionary)
{
    auto text = foundation::PropertyList::serialize(foundation::Value(std::move(dictionary)));
    // Serializing comes before the defaults are touched, so on failure the reminder saved earlier
    // stays in place.
    if (!text) {
        foundation::logError("storeDictionary", std::string("reminder not kept: ") + text.error().localizedDescription);
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    // Stored as bytes because storedDictionary accepts nothing else.
    defaults.setObject(key, foundation::Value(foundation::Bytes(text->begin(), text->end())));
    defaults.synchronize();
}

// Fits the width to the text and keeps the left edge and height, so callers have to centre the
// label again afterwards. The width of 10000 leaves the text room to be measured on one line, and
// rounding up avoids cutting off a fraction of a point.
void sizeToText(ui::Label& label)
{
    ui::Rect frame = label.frame();
    frame.size.width = std::ceil(label.sizeThatFits({10000, frame.size.height}).width);
    label.setFrame(frame);
}

} // namespace

// --- Stored reminders ------------------------------------------------------------------------------

std::optional<ParkingViewController::ManualReminder> ParkingViewController::storedManualReminder()
{
    const foundation::Dictionary stored = storedDictionary(ManualReminderKey);
    // An absent field yields the null value and so fails the same checks as one of the wrong type.
    // The explicit reference return type matters: zone and note point into the stored dictionary,
    // and a returned copy would leave them dangling.
    auto field = [&stored](const char* name) -> const foundation::Value& {
        auto found = stored.find(name);
        return found == stored.end() ? foundation::Value::null() : found->second;
    };
    const auto* zone = field("manualZone").string();
    const auto* note = field("manualNote").string();
    const auto time = field("manualTime").date();
    // All three fields are required, but the test is for presence: an empty note still makes a
    // reminder.
    if (!zone || !note || !time)
        return std::nullopt;
    return ManualReminder{*zone, *note, *time};
}

std::optional<ParkingViewController::GpsReminder> ParkingViewController::storedGpsReminder()
{
    const foundation::Dictionary stored = storedDictionary(GpsReminderKey);
    auto field = [&stored](const char* name) -> const foundation::Value& {
        auto found = stored.find(name);
        return found == stored.end() ? foundation::Value::null() : found->second;
    };
    const auto time = field("gpsTime").date();
    const auto& latitude = field("gpsLat");
    const auto& longitude = field("gpsLong");
    const auto& accuracy = field("gpsAccuracy");
    // Coordinates may be real or integer, so 52 and 52.5 both pass. The accuracy has to be an
    // integer, which is how savePosition writes it.
    const bool numbers = (latitude.isReal() || latitude.isInteger()) && (longitude.isReal() || longitude.isInteger())
                         && accuracy.isInteger();
    if (!time || !numbers)
        return std::nullopt;
    GpsReminder reminder{*time, latitude.doubleValue(), longitude.doubleValue(), int(accuracy.integerValue())};
    // A coordinate that is not valid makes the whole reminder count as none, which keeps
    // updateView from placing a pin there.
    if (!services::Coordinate{reminder.latitude, reminder.longitude}.isValid())
        return std::nullopt;
    return reminder;
}

// --- Set-up ----------------------------------------------------------------------------------------

void ParkingViewController::setUpReminderFields()
{
    TextFieldBackground::addBackground(*parkingZoneForReminderTextField);
    TextFieldBackground::addBackground(*noteForReminderTextField);
    positionByGPSLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
}

void ParkingViewController::setUpReminder()
{
    // Filled before the reload, because the picker asks for its row count and titles from this
    // list. The position in the list is the row number, not the zone number: row 8 is "P10".
    mZonesForPicker = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P10"};
    parkingZonePicker->reloadAllComponents();
    setPositionManuallyLabel->setText(localizedString("parking.location.reminder.manually"));
    noteForReminderTextField->setPlaceholder(localizedString("parking.location.reminder.viamap"));
    noteForReminderTextField->setReturnKeyType(ui::ReturnKeyType::Done);
    savePositionButton->setTitle(localizedString("parking.location.reminder.saveposition.manual.button"),
                                 ui::ControlStateNormal);
    for (auto* description : {descriptionForPositionLabel.get(), descriptionForPositionGPSLabel.get()}) {
        description->setText(localizedString("parking.location.reminder.lastsaved.label"));
        description->setAdjustsFontSizeToFitWidth(true);
        description->setMinimumScaleFactor(0.5);
    }
    const std::string gps = localizedString("parking.location.reminder.gps.button");
    positionByGPSLabel->setText(upperCase(gps));
    positionByGPSLabel->setTextAlignment(ui::TextAlignment::Center);
    const double screenWidth = ui::Screen::main().bounds().size.width;
    ui::Rect heading = positionByGPSLabel->frame();
    heading.origin.x = 0;
    heading.size.width = screenWidth;
    positionByGPSLabel->setFrame(heading);
    getPositionFromGPSButton->setTitle(gps, ui::ControlStateNormal);
    // The 0 is only a filler: updateView hides this label until a position is stored and then
    // writes the real accuracy.
    accuracyForPositionGPSLabel->setText(fillNumber(localizedString("with %d meter accuracy"), 0));

    currentAccuracyTextGPSLabel->setText(localizedString("parking.location.reminder.gps.acquiring"));
    sizeToText(*currentAccuracyTextGPSLabel);
    // Centred only after sizeToText, which changes the width from the left edge and would shift
    // the middle again.
    ui::Point center = currentAccuracyTextGPSLabel->center();
    center.x = screenWidth / 2;
    currentAccuracyTextGPSLabel->setCenter(center);
    currentAccuracyGPSLabel->setText("");
    getPositionGPSButton->setTitle(localizedString("parking.location.reminder.gps.getposition.button"),
                                   ui::ControlStateNormal);
    savePositionGPSButton->setTitle(localizedString("parking.location.reminder.saveposition.manual.button"),
                                    ui::ControlStateNormal);
    // The 27 is three gaps of 9: left, between and right. On a 320 wide screen each button is
    // 146.5 wide, the second starts at 164.5 and ends at 311.
    const double buttonWidth = (screenWidth - 27) / 2;
    ui::Rect first = getPositionGPSButton->frame();
    first.origin.x = 9;
    first.size.width = buttonWidth;
    getPositionGPSButton->setFrame(first);
    ui::Rect second = savePositionGPSButton->frame();
    second.origin.x = 9 + buttonWidth + 9;
    second.size.width = buttonWidth;
    savePositionGPSButton->setFrame(second);
    delegations.push_back(foundation::ScopedDelegation(parkingMapView, this, &map::GeoMapView::setDelegate));
}

// --- Reminder by hand ------------------------------------------------------------------------------

void ParkingViewController::stopKeyboard()
{
    if (noteForReminderTextField && noteForReminderTextField->isFirstResponder())
        noteForReminderTextField->resignFirstResponder();
}

// The return key saves only from the note field; for other fields it does nothing more than return
// true.
bool ParkingViewController::textFieldShouldReturn(ui::TextField* textField)
{
    if (textField == noteForReminderTextField.get()) {
        stopKeyboard();
        savePositionForReminder();
    }
    return true;
}

void ParkingViewController::savePositionForReminder()
{
    stopKeyboard();
    // Takes the texts as they stand and replaces the previous manual reminder, since there is one
    // key for it.
    storeDictionary(ManualReminderKey, {{"manualZone", parkingZoneForReminderTextField->text()},
                                        {"manualNote", noteForReminderTextField->text()},
                                        {"manualTime", foundation::Date::now()}});
    services::Analytics::logEvent("PARKING_POSITION_SET", {{"TYPE", "MANUAL"}});
    // Reads back from storage, so if the write failed the fields return to the last kept reminder
    // or to the defaults.
    updateView();
}

int ParkingViewController::numberOfComponentsInPickerView(ui::PickerView*)
{
    return 1;
}

int ParkingViewController::numberOfRowsInComponent(ui::PickerView*, int)
{
    return int(mZonesForPicker.size());
}

std::string ParkingViewController::titleForRow(ui::PickerView*, int row, int)
{
    // A row outside the list gets an empty title instead of an out-of-range read.
    return row >= 0 && std::size_t(row) < mZonesForPicker.size() ? mZonesForPicker[std::size_t(row)] : std::string();
}

// --- Showing the reminders -------------------------------------------------------------------------

void ParkingViewController::updateView()
{
    // The outlets below exist only once the view is loaded.
    if (!isViewLoaded())
        return;
    if (auto manual = storedManualReminder()) {
        descriptionForPositionLabel->setHidden(false);
        detailsForPositionLabel->setHidden(false);
        parkingZoneForReminderTextField->setText(manual->zone);
        noteForReminderTextField->setText(manual->note);
        detailsForPositionLabel->setText(reminderTime(manual->time));
    } else {
        // Without a stored reminder the form starts from a zone that is in the picker's list.
        parkingZoneForReminderTextField->setText("P1");
        noteForReminderTextField->setText("");
        descriptionForPositionLabel->setHidden(true);
        detailsForPositionLabel->setHidden(true);
    }
    auto gps = storedGpsReminder();
    // The three position labels appear and disappear together, depending on whether a valid
    // position is stored.
    for (auto* label : {descriptionForPositionGPSLabel.get(), detailsForPositionGPSLabel.get(),
                        accuracyForPositionGPSLabel.get()})
        label->setHidden(!gps);
    if (!gps)
        return;
    // The old pin goes first; otherwise each save or reopening of the overlay would add another
    // one. mAnnotation keeps the new pin so that the next call can remove it.
    if (mAnnotation)
        parkingMapView->removeAnnotation(mAnnotation);
    mAnnotation = std::make_shared<QXAMapAnnotation>(map::Coordinate{gps->latitude, gps->longitude},
                                                     localizedString("parking.location.reminder.annotation.title"), "");
    parkingMapView->addAnnotation(mAnnotation);
    accuracyForPositionGPSLabel->setText(fillNumber(localizedString("with %d meter accuracy"), gps->accuracy));
    detailsForPositionGPSLabel->setText(reminderTime(gps->time));
}

// --- The map overlay -------------------------------------------------------------------------------

void ParkingViewController::getPositionFromGPS()
{
    ui::View& overlay = *realMapView;
    const ui::Rect whole = view()->bounds();
    // The overlay grows over the whole view, and the location work waits for the animation to end.
    ui::Animation::animate(OverlayOpenDuration, 0, ui::AnimationCurve::EaseInOut,
                           [&overlay, whole] { overlay.setFrame(whole); },
                           [weak = weak_from_this()](bool) {
                               // The screen may be closed during the half second of animation; the
                               // weak pointer then gives null and no location work starts. The
                               // cast is needed because the pointer has a base class's type.
                               if (auto screen = weak.lock())
                                   static_cast<ParkingViewController&>(*screen).openOverlayFinished();
                           });
}

void ParkingViewController::openOverlayFinished()
{
    updateView();
    locationUpdatingIndicator->startAnimating();
    // Set at each opening, so the first fix zooms the map and later ones leave the user's own
    // panning alone.
    mZoomOnNextFix = true;
    parkingMapView->setMapType(map::MapType::Satellite);
    switch (services::LocationManager::authorizationStatus()) {
    case services::AuthorizationStatus::NotDetermined:
        // Needed only while the user has not decided. It is a member because the answer comes
        // later, through didChangeAuthorizationStatus, and a local manager would be gone by then.
        mLocationManager = std::make_unique<services::LocationManager>();
        mLocationManager->setDelegate(this);
        // From iOS 8 on permission has to be requested explicitly; on earlier systems starting the
        // updates brings up the question.
        if (Utils::isiOS8())
            mLocationManager->requestWhenInUseAuthorization();
        else
            mLocationManager->startUpdatingLocation();
        // Leaves the indicator running and the map's user location off until the answer arrives.
        return;
    case services::AuthorizationStatus::Denied:
        currentAccuracyGPSLabel->setText("");
        showAccessDenied();
        break;
    default:
        break;
    }
    showUserLocationOnMap();
    locationUpdatingIndicator->stopAnimating();
}

void ParkingViewController::showAccessDenied()
{
    auto alert = std::make_shared<ui::AlertView>(localizedString("parking.location.accessDenied.title"),
                                                 localizedString("parking.location.accessDenied.message"), nullptr,
                                                 localizedString("ok"));
    alert->show();
}

void ParkingViewController::showUserLocationOnMap()
{
    // From here on fixes come from the map view through didUpdateUserLocation, not from the
    // location manager.
    parkingMapView->setShowsUserLocation(true);
}

void ParkingViewController::didChangeAuthorizationStatus(services::LocationManager& manager,
                                                         services::AuthorizationStatus status)
{
    switch (status) {
    // Still undecided, so the manager stays in place and the wait goes on.
    case services::AuthorizationStatus::NotDetermined:
        return;
    case services::AuthorizationStatus::Denied:
        currentAccuracyGPSLabel->setText("");
        showAccessDenied();
        locationUpdatingIndicator->stopAnimating();
        return;
    default:
        // The manager served only to obtain permission; the updates that older systems had to
        // start for it end here.
        manager.stopUpdatingLocation();
        // The reset destroys the very object that is making this call, so no line below may use
        // "manager".
        if (mLocationManager.get() == &manager)
            mLocationManager.reset(); // the manager is not touched after its own call returns
        showUserLocationOnMap();
        locationUpdatingIndicator->startAnimating();
        return;
    }
}

void ParkingViewController::didUpdateUserLocation(map::GeoMapView& mapView, map::UserLocation& userLocation)
{
    const auto& location = userLocation.location();
    // Without a position the zoom flag stays set for the next update.
    if (!location)
        return;
    if (mZoomOnNextFix) {
        mZoomOnNextFix = false;
        const auto region = map::CoordinateRegion::withDistance(location->coordinate, FirstFixRegionMetres,
                                                                 FirstFixRegionMetres);
        // The half-mile square is first adapted to the map view's own proportions, then shown with
        // animation.
        mapView.setRegion(mapView.regionThatFits(region), true);
    }
    // Rounded to whole metres: 12.6 shows as 13.
    const long metres = std::lround(location->horizontalAccuracy);
    currentAccuracyTextGPSLabel->setText(localizedString("parking.location.accuracy.text"));
    currentAccuracyGPSLabel->setText(std::to_string(metres) + " " + localizedString("parking.location.accuracy.measurment"));
    // Comes after both texts are set, because the layout measures them.
    layoutAccuracyLabels();
    locationUpdatingIndicator->stopAnimating();
}

void ParkingViewController::layoutAccuracyLabels()
{
    sizeToText(*currentAccuracyTextGPSLabel);
    sizeToText(*currentAccuracyGPSLabel);
    ui::Rect text = currentAccuracyTextGPSLabel->frame();
    ui::Rect value = currentAccuracyGPSLabel->frame();
    // The two labels are centred as one line. In a 320 wide view, texts of 120 and 40 make 165
    // with the gap; the first starts at 77, rounded down from 77.5, and the second at 202.
    const double total = text.size.width + AccuracyGap + value.size.width;
    text.origin.x = std::floor((view()->bounds().size.width - total) / 2);
    value.origin.x = text.origin.x + text.size.width + AccuracyGap;
    value.origin.y = text.origin.y;
    currentAccuracyTextGPSLabel->setFrame(text);
    currentAccuracyGPSLabel->setFrame(value);
}

// The zoom flag is left alone, so if no fix has come yet, a later one still zooms.
void ParkingViewController::didFailToLocateUserWithError(map::GeoMapView&, const foundation::Error&)
{
    currentAccuracyGPSLabel->setText("");
    locationUpdatingIndicator->stopAnimating();
}

void ParkingViewController::savePosition()
{
    // Reads the map's position at the moment of saving. With no fix, or one without a valid
    // accuracy, nothing is written and the earlier reminder stays.
    const auto& location = parkingMapView->userLocation().location();
    if (!location || !location->hasValidAccuracy())
        return;
    // The accuracy is rounded to an integer on purpose: storedGpsReminder rejects the whole
    // reminder if it reads back as a real number.
    storeDictionary(GpsReminderKey, {{"gpsTime", foundation::Date::now()},
                                     {"gpsLat", location->coordinate.latitude},
                                     {"gpsLong", location->coordinate.longitude},
                                     {"gpsAccuracy", std::lround(location->horizontalAccuracy)}});
    services::Analytics::logEvent("PARKING_POSITION_SET", {{"TYPE", "GPS"}});
    updateView();
}

// Moves the centre only and does nothing before the first fix.
void ParkingViewController::centerMapToCurrentUserLocation()
{
    const auto& location = parkingMapView->userLocation().location();
    if (location)
        parkingMapView->setCenterCoordinate(location->coordinate, true);
}

void ParkingViewController::hideRealMapView()
{
    if (!realMapView)
        return;
    ui::View& overlay = *realMapView;
    // The overlay is moved just below the view's bottom edge and keeps its size, so
    // getPositionFromGPS can slide it up again.
    const double bottom = view()->bounds().size.height;
    ui::Animation::animate(OverlayCloseDuration, 0, ui::AnimationCurve::EaseInOut,
                           [&overlay, bottom] {
                               ui::Rect frame = overlay.frame();
                               frame.origin.y = bottom;
                               overlay.setFrame(frame);
                           },
                           [weak = weak_from_this()](bool) {
                               // The indicator may still be running if no fix came, so it is
                               // stopped after the slide, provided the screen still exists.
                               if (auto screen = weak.lock())
                                   static_cast<ParkingViewController&>(*screen).locationUpdatingIndicator->stopAnimating();
                           });
}
