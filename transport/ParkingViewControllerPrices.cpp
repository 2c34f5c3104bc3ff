// The parking screen's prices: the two services, the zone prices for the bubbles, the calculator's
// fields, picker panel and price table, and the count of open requests behind the loading indicator.

#include "transport/ParkingViewController.h"

#include "core/TextFieldBackground.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "transport/ProxyService.h"

using foundation::localizedString;

// Runs the screen's two price requests and the calculator form around them. The price list and the
// calculator use separate services, but both answer to this object, so authorizedWithData sorts
// the replies by content and passes them to the zone table or the calculator. The calculator also
// counts the open requests of both kinds, and countStep stops the loading indicator when it
// reports the end. One sliding panel serves the date fields and the reminder's zone field; the
// date picker's tag and the pickers' hidden state tell pickerDoneClick where a choice belongs.
void ParkingViewController::setUpServices()
{
    mZoneTable = std::make_unique<ParkingZoneTable>();
    mCalculator = std::make_unique<ParkingCalculator>();
    const std::string user = ProxyService::userName();
    const std::string password = ProxyService::password();
    mPriceListService = std::make_unique<ProxyService>(ProxyService::priceListURL(), user, password, this);
    mPriceListService->setLogging(true);
    mCalculatorService = std::make_unique<ProxyService>(ProxyService::calculatorURL(), ProxyService::CalculatorNamespace,
                                                        user, password, this);
    mCalculatorService->setLogging(true);
    ParkingZoneTable::requestPriceList(*mPriceListService);
    // The price list goes out through the other service, yet its answer also ends in countStep, so
    // it has to be counted here or the count would come out one short.
    mCalculator->requestSent();
}

void ParkingViewController::setUpCalculator()
{
    // One reading of the clock serves all three dates, so the default start equals the picker's
    // minimum. Opened on the 1st at 10:00, the stay runs from the 2nd at 10:00 to the 2nd at
    // 11:00.
    const foundation::Date now = foundation::Date::now();
    fromDateAndTimeDate = now.addingTimeInterval(StartAhead);
    tillDateAndTimeDate = now.addingTimeInterval(EndAhead);
    // The stay is the airport's: the picker, the fields and the requests all use its zone.
    parkingCalculatorDatePicker->setTimeZone(ParkingCalculator::zone());
    parkingCalculatorDatePicker->setDatePickerMode(ui::DatePickerMode::DateAndTime);
    parkingCalculatorDatePicker->setMinimumDate(now.addingTimeInterval(StartAhead));
    // The tag names the date field being edited. 0 matches neither field, so pickerDoneClick would
    // store no date.
    parkingCalculatorDatePicker->setTag(0);
    for (auto* field : {fromDateAndTimeTextField.get(), tillDateAndTimeTextField.get()})
        TextFieldBackground::addBackground(*field);
    showDateField(FromFieldTag);
    showDateField(TillFieldTag);
    generatePricesButton->setTitle(localizedString("parking.generate.prices.button.title"), ui::ControlStateNormal);
    parkingCalculatorHintLabel->setText(localizedString("parking.prices.calculator.hint"));

    const char* headerKeys[] = {"parking.header.zone", "parking.header.type", "parking.header.access",
                                "parking.header.price"};
    // The labels set the loop's bound, so headerKeys needs one key for each of them.
    for (std::size_t i = 0; i < tableHeaderLabels.size(); ++i)
        tableHeaderLabels[i]->setText(localizedString(headerKeys[i]));
    // Rows in the calculator's order: P0 to P7, P10, P11. The phone shows P0 and P7 as the outdoor
    // zones served by the shuttle bus that they are; the tablet leaves them without texts.
    const ParkingZoneTable::RowTexts shuttleZone{localizedString("parking.table.outdoor"),
                                                 localizedString("parking.distance.shuttlebus")};
    const auto& zones = mCalculator->zones();
    // The rows come from outlets and the zones from the calculator; the loop ends with the shorter
    // list, so neither is read past its end.
    for (std::size_t row = 0; row < priceRows.size() && row < zones.size(); ++row) {
        const auto texts = ParkingZoneTable::calculatorRowTexts(zones[row]).value_or(shuttleZone);
        priceRows[row].type->setText(texts.type);
        priceRows[row].access->setText(texts.access);
    }
    showCalculatorPrices();
}

void ParkingViewController::showDateField(int tag)
{
    if (tag == FromFieldTag)
        fromDateAndTimeTextField->setText(ParkingCalculator::dateFieldText(fromDateAndTimeDate));
    else if (tag == TillFieldTag)
        tillDateAndTimeTextField->setText(ParkingCalculator::dateFieldText(tillDateAndTimeDate));
}

void ParkingViewController::showCalculatorPrices()
{
    const auto& zones = mCalculator->zones();
    for (std::size_t row = 0; row < priceRows.size() && row < zones.size(); ++row)
        priceRows[row].price->setText(mCalculator->price(zones[row]));
}

void ParkingViewController::generatePrices()
{
    hidePickerView();
    parkingCalculatorDatePicker->setTag(0);
    // Started before the requests go out, so that an answer can only stop it afterwards.
    loadingIndicator->startAnimating();
    // The run clears the table itself (and drops the last run's open requests from the count).
    mCalculator->generatePrices(*mCalculatorService, fromDateAndTimeDate, tillDateAndTimeDate);
    // Redrawn at once so that the cleared table shows while the new prices are on their way.
    showCalculatorPrices();
}

// --- Replies ---------------------------------------------------------------------------------------

void ParkingViewController::authorizedWithData(const std::vector<ProxyRow>& rows)
{
    // Both services report here without saying which one it is; the rows themselves decide.
    if (ParkingCalculator::isCalculatorReply(rows)) {
        if (mCalculator->applyReply(rows))
            showCalculatorPrices();
    } else {
        mZoneTable->applyPriceList(rows);
        reopenLastBubble();
    }
    // Runs even when applyReply turned the rows down, because the request has ended either way.
    countStep();
}

// Failures of both services arrive here, so the stored prices are applied and the bubble refreshed
// whichever request it was.
void ParkingViewController::failedWithReason(const std::string& reason)
{
    foundation::logError("failedWithReason", "SOAP is FAILED!, reason = " + reason);
    mZoneTable->applyStoredFallback();
    reopenLastBubble();
    countStep();
}

// Resets the calculator and stops the indicator directly instead of counting down one request.
void ParkingViewController::disconnected()
{
    mCalculator->disconnected();
    loadingIndicator->stopAnimating();
}

void ParkingViewController::countStep()
{
    if (mCalculator->requestEnded())
        loadingIndicator->stopAnimating();
}

// --- Picker panel ----------------------------------------------------------------------------------

bool ParkingViewController::isPickerPanelOpen() const
{
    // No flag is kept: the panel counts as open while its top edge lies above its superview's
    // bottom. With a height of 568, a top of 568 is closed and 308 is open.
    return pickerView->frame().origin.y < pickerView->superview()->bounds().size.height;
}

void ParkingViewController::showPickerView(bool datePicker)
{
    // An open panel keeps the picker it shows; switching to the other one takes a hidePickerView
    // first.
    if (isPickerPanelOpen())
        return;
    // Exactly one picker is visible, and pickerDoneClick reads this state to know which value to
    // take.
    parkingCalculatorDatePicker->setHidden(!datePicker);
    parkingZonePicker->setHidden(datePicker);
    ui::View& panel = *pickerView;
    const double bottom = view()->bounds().size.height;
    ui::Animation::animate(PickerDuration, [&panel, bottom] {
        ui::Rect frame = panel.frame();
        // A 260 high panel in a 568 high view comes to rest at 308.
        frame.origin.y = bottom - frame.size.height;
        panel.setFrame(frame);
    });
}

void ParkingViewController::hidePickerView()
{
    if (!pickerView || pickerView->frame().origin.y >= view()->bounds().size.height)
        return;
    ui::View& panel = *pickerView;
    const double bottom = view()->bounds().size.height;
    ui::Animation::animate(PickerDuration, [&panel, bottom] {
        ui::Rect frame = panel.frame();
        frame.origin.y = bottom;
        panel.setFrame(frame);
    });
}

void ParkingViewController::pickerDoneClick()
{
    // The visible picker decides whether a date or a zone is taken over.
    if (!parkingCalculatorDatePicker->isHidden()) {
        const int tag = parkingCalculatorDatePicker->tag();
        if (tag == TillFieldTag)
            tillDateAndTimeDate = parkingCalculatorDatePicker->date();
        else if (tag == FromFieldTag)
            fromDateAndTimeDate = parkingCalculatorDatePicker->date();
        showDateField(tag);
    } else {
        const int row = parkingZonePicker->selectedRowInComponent(0);
        // A row outside the list leaves the zone field as it was.
        if (row >= 0 && std::size_t(row) < mZonesForPicker.size())
            parkingZoneForReminderTextField->setText(mZonesForPicker[std::size_t(row)]);
    }
    hidePickerView();
}
