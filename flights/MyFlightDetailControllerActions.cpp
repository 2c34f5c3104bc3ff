// The detail page's actions: the sheet, the reference editor, deleting, the map on the gate, and
// sharing the flight by text message where one can be sent (never on this platform).

#include "flights/MyFlightDetailController.h"

#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/MyFlightDetailContainer.h"
#include "map/MapViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/web/MessageComposer.h"

#include <cstdio>

using foundation::localizedString;

namespace {

// Keeps the replaceable map factory in a function-local static, built empty on first use, so it is
// ready whenever setMapControllerMaker or showMap first asks. The reference returned lets the
// setter assign it in place.
MyFlightDetailController::MapControllerMaker& mapMaker()
{
    static MyFlightDetailController::MapControllerMaker maker;
    return maker;
}

// Sheet positions of a flight that is not a future flight; a future flight has only the reference,
// delete and cancel entries, and the text-message entry shows only where text messages can be sent.
enum SheetEntry { AddReference = 0, ShowGateOnMap = 1, ShareOnSms = 2 };

} // namespace

// Replaces the factory for all detail pages, since the maker is shared and not held per page.
// Passing an empty maker brings back MapInitiator, because showMap tests it before calling.
void MyFlightDetailController::setMapControllerMaker(MapControllerMaker maker)
{
    mapMaker() = std::move(maker);
}

// Hands the save to the main thread and waits for it, so a caller may rely on the context having
// been saved when this returns.
void MyFlightDetailController::saveFlight()
{
    foundation::dispatchMainSync([] { StorageManager::sharedStorageManager().saveContext(); });
}

// --- The sheet -----------------------------------------------------------------------------------

void MyFlightDetailController::shareMyFlight()
{
    if (!myFlightRef)
        return;
    // The sheet starts without a delete or cancel button; both are added last so that they follow
    // the optional entries. Their positions therefore vary: a future flight has delete at 1 and
    // cancel at 2, another flight has them at 2 and 3, or at 3 and 4 when the text entry is
    // present.
    auto sheet = std::make_shared<ui::ActionSheet>("", this, std::nullopt, std::nullopt);
    sheet->addButtonWithTitle(localizedString("myFlightDetail.actionsheet.add_reference_number"));
    if (!myFlightRef->isFutureFlight()) {
        sheet->addButtonWithTitle(localizedString("myFlightDetail.actionsheet.show_gate_on_map"));
        if (web::MessageComposer::canSendText())
            sheet->addButtonWithTitle(localizedString("myFlightDetail.actionsheet.share_on_sms"));
    }
    // The index comes from addButtonWithTitle and not from SheetEntry, because the number of
    // entries before it differs from flight to flight.
    sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle(localizedString("myFlightDetail.actionsheet.delete_my_flight")));
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(localizedString("cancel")));
    sheet->showInView(*view());
}

void MyFlightDetailController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex)
{
    // Cancel is ruled out first because its index can equal a SheetEntry value: on a future flight
    // it is 2, the same as ShareOnSms.
    if (!myFlightRef || buttonIndex == actionSheet.cancelButtonIndex())
        return;
    // The order of these tests matters. Without the text entry, delete sits at 2, which is also
    // ShareOnSms, so the destructive index has to be compared before it. The map entry has no
    // branch here; it is handled when the sheet has been dismissed.
    if (buttonIndex == AddReference)
        addReference();
    else if (buttonIndex == actionSheet.destructiveButtonIndex())
        showComfirmDeleteFlight();
    else if (buttonIndex == ShareOnSms && !myFlightRef->isFutureFlight())
        showSMS();
}

// The future-flight test is essential: on such a flight index 1 is the delete button, and without
// the test choosing delete would open the map as well.
void MyFlightDetailController::didDismissWithButtonIndex(ui::ActionSheet&, int buttonIndex)
{
    // The map comes over the page only once the sheet has gone.
    if (myFlightRef && !myFlightRef->isFutureFlight() && buttonIndex == ShowGateOnMap)
        showMap();
}

// --- Reference and delete ------------------------------------------------------------------------

void MyFlightDetailController::addReference()
{
    // Starts the editor with the current reference, so the same dialog serves for adding and
    // changing; with no flight the field starts empty.
    _presentAlertWIthTextField(myFlightRef ? myFlightRef->reference() : std::string());
}

void MyFlightDetailController::_presentAlertWIthTextField(const std::string& text)
{
    auto alert = std::make_shared<ui::AlertView>(localizedString("myFlightDetail.reference.EditAlert.title"), "", this,
                                                 localizedString("cancel"),
                                                 std::vector<std::string>{localizedString("myFlightDetail.reference.EditAlert.ok")});
    alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    // The text field is asked for after the style is set, since the style is what gives the alert
    // its input. If there is no field, the alert still appears, just without the prefilled text.
    if (ui::TextField* field = alert->textFieldAtIndex(0)) {
        field->setText(text);
        field->setPlaceholder(localizedString("myFlightDetail.reference.EditAlert.placeholder"));
    }
    // Both alerts of this page report to the same dismissal handler, which tells them apart by
    // this tag alone.
    alert->setTag(ReferenceAlertTag);
    alert->show();
}

void MyFlightDetailController::showComfirmDeleteFlight()
{
    // Nothing is deleted yet; the removal waits for the dismissal handler to see this tag together
    // with button 1.
    ui::AlertView::showWithTag(DeleteAlertTag, "", localizedString("myFlightDetail.alert.delete_my_flight"), this,
                               localizedString("cancel"), localizedString("ok"));
}

void MyFlightDetailController::didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex)
{
    // Button 1 is the confirming one in both alerts. The flight is tested again because it may
    // have been taken from the page while the alert was open.
    if (buttonIndex != 1 || !myFlightRef)
        return;
    if (alertView.tag() == ReferenceAlertTag) {
        ui::TextField* field = alertView.textFieldAtIndex(0);
        const std::string text = field ? field->text() : std::string();
        // The label is updated before the record is saved, so the page shows the new text at once.
        // Empty input clears the stored attribute to null instead of keeping an empty string.
        showReference(text);
        if (text.empty())
            myFlightRef->setValue("reference", nullptr);
        else
            myFlightRef->setReference(text);
        saveFlight(); // the pager hears the save and refreshes this page
    } else if (alertView.tag() == DeleteAlertTag) {
        MyFlightRef flight = myFlightRef; // the pager may hand this page another flight meanwhile
        StorageManager::sharedStorageManager().removeMyFlight(flight);
    }
}

// --- Map -----------------------------------------------------------------------------------------

void MyFlightDetailController::showMap()
{
    if (!myFlightRef)
        return;
    // The controller may be delivered later, so the callback holds the page weakly and does
    // nothing if the page has gone by then.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto completion = [weak](std::shared_ptr<ui::ViewController> controller, std::optional<foundation::Error>) {
        auto self = std::static_pointer_cast<MyFlightDetailController>(weak.lock());
        // The error argument is left unnamed: failure is recognised by the missing controller.
        if (!self || !controller || !self->myFlightRef)
            return;
        // Takes the flight the page shows now, which may differ from the one shown when the entry
        // was tapped, and keeps it alive for the inner callback even if the page moves on.
        MyFlightRef flight = self->myFlightRef;
        // Inside a pager the container presents the map; a page standing alone presents it itself.
        ui::ViewController* presenter = self->mContainer ? static_cast<ui::ViewController*>(self->mContainer) : self.get();
        std::weak_ptr<ui::ViewController> shown = controller;
        presenter->presentViewController(controller, true, [shown, flight] {
            auto map = shown.lock();
            // The map may arrive wrapped in a navigation controller, so its visible controller is
            // looked up. A null pointer passes through both casts as null, which covers a map
            // closed before the callback ran.
            ui::ViewController* visible = map.get();
            if (auto* navigation = dynamic_cast<ui::NavigationController*>(visible))
                visible = navigation->visibleViewController();
            auto* screen = dynamic_cast<MapViewController*>(visible);
            if (!screen)
                return;
            // A departure selects its gate, for example "B12", while an empty gate is passed as no
            // selection.
            if (flight->isDeparture())
                screen->setSelectedGate(flight->gate().empty() ? std::nullopt : std::optional<std::string>(flight->gate()));
            else
                screen->changeToMapType(1); // the arrival area
        });
    };
    if (mapMaker())
        mapMaker()(std::move(completion));
    else
        MapInitiator::createMapController(std::move(completion));
}

// --- Sharing -------------------------------------------------------------------------------------

void MyFlightDetailController::showSMS()
{
    // The cast gives both branches of the conditional one pointer type, which then converts to the
    // messages interface share expects.
    share(ShareTypeDetail, myFlightRef, mContainer ? static_cast<BaseViewController*>(mContainer) : this);
}

void MyFlightDetailController::share(int shareType, const MyFlightRef& flight,
                                     ViewControllerMessages* parentViewController)
{
    // Only ShareTypeNone is refused by kind; any other value is sent as a text message. The log
    // line is cut to the buffer by snprintf if it should grow too long.
    if (shareType == ShareTypeNone || !flight || !parentViewController) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "shareType == ShareTypeNone || myFlight == nil, shareType = %d, myFlight = %p, parentViewController = %p",
                      shareType, static_cast<const void*>(flight.get()), static_cast<const void*>(parentViewController));
        foundation::logError("+[MyFlightDetailController share:Flight:parentViewController:]", line);
        return;
    }
    parentViewController->sendSMSText(shareText(*flight));
}

// Builds the message line by line: title, airline with flight number, route, time and optional
// gate. The route follows the direction of travel, so a departure reads "home - airport" and an
// arrival "airport - home".
std::string MyFlightDetailController::shareText(const MyFlight& flight)
{
    const std::string home = localizedString("myFlightDetail.email.message.qxa");
    const bool departure = flight.isDeparture();
    std::string text = localizedString("myFlightDetail.email.subject") + ":\n";
    text += flight.formatedAirline().value_or("") + " " + flight.flight_id() + "\n";
    text += departure ? home + " - " + flight.formatedAirport() : flight.formatedAirport() + " - " + home;
    text += "\n";
    const auto scheduled = flight.schedule_time();
    const std::string date = scheduled ? Utils::dateFriendlyFormatter().string(*scheduled) : "";
    // A future flight gives its day but leaves the time blank; a flight without a schedule leaves
    // both blank, and the labelled line is still written.
    const std::string time = scheduled && !flight.isFutureFlight() ? Utils::timeFormatter().string(*scheduled) : "";
    text += localizedString(departure ? "myFlightDetail.email.message.departure" : "myFlightDetail.email.message.arrival")
        + ": " + date + " " + time + "\n";
    // A record with no gate gets no gate line, so the text then ends with the line break of the
    // time line.
    if (flight.has("gate"))
        text += localizedString("myFlightDetail.email.message.gate") + ": " + flight.gate();
    return text;
}
