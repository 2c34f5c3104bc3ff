/*
 * Gives typed access to named attributes of a store record. Getters read through value and setters
 * write through setValue, so no attribute is cached in the object and a read reflects what the
 * record holds now. Text goes through text(), dates through setDate(), which keeps the handling of
 * missing values in one place.
 */
#pragma once
// The attributes a board flight (Flight) and a tracked flight (MyFlight) share, as typed accessors
// over the store record. Text attributes read "" when empty; dates read nullopt. Used only on the
// thread of the record's context.

#include "platform/foundation/Date.h"
#include "platform/store/Object.h"

#include <optional>
#include <string>
#include <string_view>

class FlightRecord : public store::Object {
public:
    // The strings here are the store's attribute names. The compiler cannot check them, so a
    // getter, its setter and the stored model must be changed together.
    std::string uniqueID() const { return text("uniqueID"); }
    void setUniqueID(std::string v) { setValue("uniqueID", std::move(v)); }
    std::string flight_id() const { return text("flight_id"); }
    void setFlight_id(std::string v) { setValue("flight_id", std::move(v)); }
    // Code and name are separate attributes: setting one leaves the other as it was, so a caller
    // that changes the airline has to write both.
    std::string airline() const { return text("airline"); }
    void setAirline(std::string v) { setValue("airline", std::move(v)); }
    std::string airlineName() const { return text("airlineName"); }
    void setAirlineName(std::string v) { setValue("airlineName", std::move(v)); }
    std::string dom_int() const { return text("dom_int"); }
    void setDom_int(std::string v) { setValue("dom_int", std::move(v)); }
    std::string arr_dep() const { return text("arr_dep"); }
    void setArr_dep(std::string v) { setValue("arr_dep", std::move(v)); }
    // Plain text, apart from the linked Airport records of Flight: setting it changes neither
    // airportName nor those links.
    std::string airport() const { return text("airport"); }
    void setAirport(std::string v) { setValue("airport", std::move(v)); }
    std::string airportName() const { return text("airportName"); }
    void setAirportName(std::string v) { setValue("airportName", std::move(v)); }
    std::string check_in() const { return text("check_in"); }
    void setCheck_in(std::string v) { setValue("check_in", std::move(v)); }
    // gate and gate_status, like belt and belt_status below, are written independently; clearing
    // one does not clear the other.
    std::string gate() const { return text("gate"); }
    void setGate(std::string v) { setValue("gate", std::move(v)); }
    std::string gate_status() const { return text("gate_status"); }
    void setGate_status(std::string v) { setValue("gate_status", std::move(v)); }
    std::string belt() const { return text("belt"); }
    void setBelt(std::string v) { setValue("belt", std::move(v)); }
    std::string belt_status() const { return text("belt_status"); }
    void setBelt_status(std::string v) { setValue("belt_status", std::move(v)); }
    std::string status() const { return text("status"); }
    void setStatus(std::string v) { setValue("status", std::move(v)); }
    // Kept as text and returned unparsed, unlike the two times below, which are real dates.
    std::string flight_date() const { return text("flight_date"); }
    void setFlight_date(std::string v) { setValue("flight_date", std::move(v)); }
    std::optional<foundation::Date> schedule_time() const { return value("schedule_time").date(); }
    void setSchedule_time(std::optional<foundation::Date> v) { setDate("schedule_time", v); }
    // Independent of the status text: a new status does not move this time.
    std::optional<foundation::Date> status_time() const { return value("status_time").date(); }
    void setStatus_time(std::optional<foundation::Date> v) { setDate("status_time", v); }

    // Whether the attribute holds a value at all (nil versus empty text).
    bool has(std::string_view attribute) const { return !value(attribute).isNull(); }

protected:
    // Turns a missing value into "", so callers need no null check but must use has() to tell
    // missing from empty.
    std::string text(std::string_view attribute) const { return value(attribute).stringValue(); }
    void setDate(std::string_view attribute, std::optional<foundation::Date> date)
    {
        // nullopt is stored as a null value rather than skipped, so it erases an earlier date: the
        // getter then reads nullopt and has() reads false.
        setValue(attribute, date ? foundation::Value(*date) : foundation::Value());
    }
};
