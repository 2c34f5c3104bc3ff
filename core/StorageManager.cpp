/*
 * Opens the record store, hands out the calling thread's context and turns feed elements into
 * flight records with readable airport and airline names. A new element is checked, inserted, then
 * filled by writeFlight(), which takes names from maps the caller passes; the other setFlight()
 * asks the stored lists instead. Names still lacking can be filled later by namesForFlight() or
 * namesForFlights(). Deleting a whole entity goes through the main thread's context. The mutex
 * guards only the pointer to the store, not the records.
 */
#include "core/StorageManager.h"

#include "core/CoreDataUtils.h"
#include "core/RecordHelpers.h"
#include "core/MainStoreModel.h"
#include "core/MyFlightNotification.h"
#include "core/Openhour_Shop.h"
#include "core/Product_Shop.h"
#include "core/Utils.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Node.h"

#include <chrono>

#include <thread>
#include <unordered_set>

namespace {

constexpr const char* StoreFileName = "QXA.sqlite";

// A feed field is a code, read without the indentation around it.
std::string childText(const xml::Node& element, std::string_view name)
{
    // A missing child and an empty one both read as "", so code that must tell them apart looks
    // the child up itself.
    auto child = element.firstChild(name);
    return child ? child->trimmedText() : std::string();
}

// The children a flight element must carry before any of it is written.
std::optional<std::string> missingRequiredChild(const xml::Node& element)
{
    // Only presence counts: an empty child passes. The first missing name is returned and ends up
    // in the caller's error text.
    for (const char* name : {"dom_int", "airline", "flight_id", "arr_dep", "schedule_time"})
        if (!element.firstChild(name))
            return std::string(name);
    return std::nullopt;
}

// The home day of a schedule time as "yyyyMMdd". A day of flights shares a handful of days, so the
// last day's bounds are kept per thread and the formatter runs once per day, not once per flight.
std::string flightDateFor(foundation::Date scheduled)
{
    thread_local foundation::Date dayStart, dayEnd;
    thread_local std::string dayKey;
    // An empty key marks the thread's first call. The end is exclusive: after a flight on 14 May,
    // one at 23:59 that day reuses the key, while one at 00:00 on 15 May works out new bounds.
    if (dayKey.empty() || scheduled < dayStart || scheduled >= dayEnd) {
        auto calendar = foundation::Calendar::gregorian(Utils::homeTimeZone());
        dayStart = calendar.startOfDay(scheduled);
        dayEnd = calendar.startOfNextDay(scheduled);
        dayKey = Utils::dateFormatter().string(scheduled);
    }
    return dayKey;
}

// Gives one or two codes and drops whatever follows a second comma: "OSL,BGO,TRD" gives "OSL" and
// "BGO", "OSL," gives "OSL" and "", and an empty text gives a single empty code.
std::vector<std::string> splitCodes(const std::string& airport)
{
    std::vector<std::string> codes;
    std::size_t start = 0;
    while (codes.size() < 2) {
        std::size_t comma = airport.find(',', start);
        codes.push_back(airport.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return codes;
}

} // namespace

StorageManager& StorageManager::sharedStorageManager()
{
    // The object is left undestroyed on purpose of lifetime: threads and static destructors still
    // running at exit can go on using it.
    static auto* instance = new StorageManager();
    return *instance;
}

StorageManager::StorageManager()
    : mStore(openStore())
{
}

void StorageManager::resetForTesting()
{
    {
        // The lock ends before the picture cache is replaced; that pointer is atomic and needs no
        // mutex. The store is not reopened here but by the next call of store().
        std::lock_guard lock(mStoreMutex);
        mStore.reset();
    }
    mImageCache.store(std::make_shared<ImageChache>());
}

store::Store& StorageManager::store()
{
    // Holding the lock while opening keeps two threads from opening the file twice. The reference
    // returned outlives the lock, so it holds only as long as resetForTesting() does not let go of
    // the store.
    std::lock_guard lock(mStoreMutex);
    if (!mStore)
        mStore = openStore();
    return *mStore;
}

std::shared_ptr<store::Store> StorageManager::openStore()
{
    store::Model model = MainStoreModel::make();
    // The factories are set before the model is used to open anything, so that records come out as
    // these classes. The casts to Flight and Airport further down depend on it: a record of
    // another class would turn into a null pointer.
    model.setFactory("Flight", [] { return std::make_shared<Flight>(); });
    model.setFactory("Airport", [] { return std::make_shared<Airport>(); });
    model.setFactory("Airline", [] { return std::make_shared<Airline>(); });
    model.setFactory("MyFlight", [] { return std::make_shared<MyFlight>(); });
    model.setFactory("MyFlightNotification", [] { return std::make_shared<MyFlightNotification>(); });
    model.setFactory("Shop", [] { return std::make_shared<Shop>(); });
    model.setFactory("Openhour_Shop", [] { return std::make_shared<Openhour_Shop>(); });
    model.setFactory("Product_Shop", [] { return std::make_shared<Product_Shop>(); });
    model.setFactory("Promotion", [] { return std::make_shared<Promotion>(); });
    model.setFactory("Notification", [] { return std::make_shared<Notification>(); });

    auto file = store::Store::locate(StoreFileName, {foundation::Paths::documents(),
                                                     foundation::Paths::applicationSupport() / foundation::Bundle::main().bundleName()});
    auto opened = store::Store::open(file, model);
    if (!opened) {
        foundation::logError("-[StorageManager persistentStoreCoordinator]", opened.error().localizedDescription);
        // The wait blocks the calling thread, and when store() is the caller its mutex stays held,
        // so other threads asking for the store wait as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        opened = store::Store::open(file, model);
    }
    if (!opened) {
        // The program keeps running on a store of its own in the caches folder rather than none.
        foundation::logError("-[StorageManager persistentStoreCoordinator]", opened.error().localizedDescription);
        opened = store::Store::open(foundation::Paths::caches() / StoreFileName, model);
    }
    if (!opened) {
        // No file can be used (the data folder is a file, not writable, or not a real folder): the
        // program runs on a store that keeps nothing rather than stop.
        foundation::logError("-[StorageManager persistentStoreCoordinator]",
                             "nothing will be kept: the store runs in memory (" + opened.error().localizedDescription + ")");
        // The model can be moved only in this last attempt, since the earlier ones may each be
        // followed by another that needs it.
        opened = store::Store::openInMemory(std::move(model));
    }
    return opened ? *opened : nullptr;
}

store::Context& StorageManager::managedObjectContext()
{
    return store().contextForCurrentThread();
}

bool StorageManager::saveContext()
{
    auto saved = managedObjectContext().save();
    if (!saved)
        foundation::logLine("error = " + saved.error().localizedDescription);
    return saved.has_value();
}

// --- Flights ---

void StorageManager::writeFlight(Flight& flight, const xml::Node& element, const AirportsByCode& airports,
                                 const AirlinesByCode& airlines, bool isUpdate)
{
    // The unique ID is what getFlightByUniqueID() searches by, so an update leaves it alone and
    // only a new record receives it.
    if (!isUpdate)
        flight.setUniqueID(element.attribute("uniqueID").value_or(""));
    flight.setDom_int(childText(element, "dom_int"));
    flight.setAirline(childText(element, "airline"));
    flight.setFlight_id(childText(element, "flight_id"));
    flight.setArr_dep(childText(element, "arr_dep"));

    // An unknown code empties the name, which namesForFlight() later takes as a sign to look it
    // up. An empty code leaves the stored name as it is.
    if (!flight.airline().empty()) {
        auto known = airlines.find(flight.airline());
        flight.setAirlineName(known != airlines.end() ? known->second->name().value_or("") : "");
    }

    // "via_airport" wins over "airport" when both are present. With neither, the stored airport
    // and its name stay untouched.
    auto airport = element.firstChild("via_airport");
    if (!airport)
        airport = element.firstChild("airport");
    const std::string airportCodes = airport ? airport->trimmedText() : std::string();
    // An update that repeats the stored codes skips the block below, so a name already found is
    // not overwritten by a poorer lookup. If "OSL" is stored, a new "OSL" changes nothing, while
    // "OSL,BGO" writes codes, name and links anew.
    bool airportChanged = airport && (!isUpdate || airportCodes != flight.airport());
    if (airportChanged) {
        flight.setAirport(airportCodes);
        std::vector<std::string> codes = splitCodes(flight.airport());
        if (flight.airport().find(',') == std::string::npos) {
            auto known = airports.find(flight.airport());
            if (known != airports.end()) {
                flight.setAirportName(known->second->name().value_or(""));
                flight.addFlightAirport(known->second);
            } else {
                // The name is left empty rather than set to the code, so lacksAirportName() will
                // ask for it again.
                flight.setAirportName("");
            }
        } else {
            std::string texts[2];
            for (std::size_t i = 0; i < 2; ++i) {
                const std::string& code = i < codes.size() ? codes[i] : std::string();
                // The code stands in until a name is found, so one unknown airport does not spoil
                // the pair: with only BGO known, as "Bergen", "BGO,XXX" becomes "Bergen, XXX".
                texts[i] = code;
                auto known = airports.find(code);
                if (known == airports.end())
                    continue;
                flight.addFlightAirport(known->second);
                std::string name = known->second->name().value_or("");
                if (!name.empty())
                    texts[i] = name;
            }
            flight.setAirportName(texts[0] + ", " + texts[1]);
        }
    }

    // These children are optional. An absent one keeps the stored value, while one that is present
    // but empty overwrites it with an empty text.
    for (const char* name : {"check_in", "belt", "belt_status", "gate", "gate_status"})
        if (auto child = element.firstChild(name))
            flight.setValue(name, child->trimmedText());

    flight.setSchedule_time(Utils::dateFromDateTimeString(childText(element, "schedule_time")));
    if (auto status = element.firstChild("status")) {
        flight.setStatus(status->attribute("code").value_or(""));
        flight.setStatus_time(Utils::dateFromDateTimeString(status->attribute("time").value_or("")));
    }
    // The day key is derived after the schedule time is written, as it is read back from the
    // record. getFlights() selects by this key; without a schedule time it is not touched.
    if (auto scheduled = flight.schedule_time())
        flight.setFlight_date(flightDateFor(*scheduled));
}

std::expected<FlightRef, StorageManager::RecordError> StorageManager::insertFlight(const xml::Node& element,
                                                                                  store::Context& context)
{
    // Checking before the insertion means a rejected element leaves no empty record behind in the
    // context.
    if (auto missing = missingRequiredChild(element))
        return std::unexpected("missing child " + *missing);
    auto flight = std::dynamic_pointer_cast<Flight>(context.insert("Flight"));
    if (!flight)
        return std::unexpected("no Flight entity");
    return flight;
}

std::expected<FlightRef, StorageManager::RecordError> StorageManager::setFlight(
    const xml::Node& element, const AirportsByCode& airports, const AirlinesByCode& airlines, store::Context* context)
{
    auto flight = insertFlight(element, context ? *context : managedObjectContext());
    if (!flight)
        return flight;
    writeFlight(**flight, element, airports, airlines, false);
    // A caller that passes its own context also decides when to save, so many flights can share
    // one save. Without one the save happens here; if it fails that is logged and the flight is
    // still returned.
    if (!context)
        saveContext();
    return flight;
}

std::expected<void, StorageManager::RecordError> StorageManager::updateFlight(
    Flight& flight, const xml::Node& newData, const AirportsByCode& airports, const AirlinesByCode& airlines,
    store::Context&)
{
    if (auto missing = missingRequiredChild(newData))
        return std::unexpected("missing child " + *missing);
    writeFlight(flight, newData, airports, airlines, true);
    return {};
}

void StorageManager::airportNameForFlight(Flight& flight)
{
    store::Context& context = managedObjectContext();
    const std::string airport = flight.airport();
    // A single code that matches no record leaves the present name as it was. A match both links
    // the record and copies its name into the flight.
    if (airport.find(',') == std::string::npos) {
        auto known = std::dynamic_pointer_cast<Airport>(CoreDataUtils::objectForEntityNamed("Airport", "code", airport, context));
        if (known) {
            flight.addFlightAirport(known);
            flight.setAirportName(known->name().value_or(""));
        }
        return;
    }
    std::vector<std::string> codes = splitCodes(airport);
    std::string texts[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& code = i < codes.size() ? codes[i] : std::string();
        std::string name = getAirportNameByAbbr(code).value_or("");
        if (auto named = std::dynamic_pointer_cast<Airport>(CoreDataUtils::objectForEntityNamed("Airport", "name", name, context)))
            flight.addFlightAirport(named);
        // The name is empty when no airport list is stored or the record has no name; the code
        // then takes its place. An unknown code already comes back as itself from
        // getAirportNameByAbbr().
        texts[i] = name.empty() ? code : name;
    }
    flight.setAirportName(texts[0] + ", " + texts[1]);
}

// A name that merely repeats the code counts as missing, so it is looked up again.
static bool lacksAirportName(const Flight& flight)
{
    return flight.airportName().empty() || flight.airportName() == flight.airport();
}

void StorageManager::namesForFlight(Flight& flight)
{
    if (lacksAirportName(flight))
        airportNameForFlight(flight);
    // The lookup gives no value while no airline list is stored, and the name then stays empty for
    // a later try. Once a list exists, an unknown code is filled in as the name itself.
    if (flight.airlineName().empty())
        if (auto name = getAirlineNameByAbbr(flight.airline()))
            flight.setAirlineName(*name);
}

void StorageManager::namesForFlights(const std::vector<FlightRef>& flights)
{
    // These sets hold the codes whose lookup left the flight without a name. If forty flights go
    // to an unknown "XXX", the first one asks the store and the other thirty-nine are skipped.
    // Codes that do have a name are not remembered, so each flight lacking it asks for itself.
    std::unordered_set<std::string> unnamedAirports;
    std::unordered_set<std::string> unnamedAirlines;
    for (const FlightRef& flight : flights) {
        if (lacksAirportName(*flight) && !unnamedAirports.contains(flight->airport())) {
            airportNameForFlight(*flight);
            if (lacksAirportName(*flight))
                unnamedAirports.insert(flight->airport());
        }
        if (flight->airlineName().empty() && !unnamedAirlines.contains(flight->airline())) {
            if (auto name = getAirlineNameByAbbr(flight->airline()))
                flight->setAirlineName(*name);
            // Tested again after the lookup, because only a code that is still nameless may be
            // skipped from now on.
            if (flight->airlineName().empty())
                unnamedAirlines.insert(flight->airline());
        }
    }
}

std::optional<std::vector<FlightRef>> StorageManager::getFlights(int day, bool departures)
{
    store::Context& context = managedObjectContext();
    // The key is compared as text with `flight_date`, so it has to come from the same formatter
    // that flightDateFor() uses. A change of format in one place only would find no flights.
    std::string dayKey = Utils::dateFormatter().string(Utils::homeDayStart(day, foundation::Clock::now()));
    store::FetchRequest request{"Flight",
                                store::Predicate::allOf({store::Predicate::equal("flight_date", dayKey),
                                                         store::Predicate::equal("arr_dep", departures ? "D" : "A")}),
                                store::SortKey{"schedule_time", true}};
    auto flights = context.fetchOrNil(request);
    if (!flights)
        return std::nullopt;
    return CoreDataUtils::as<Flight>(*flights);
}

FlightRef StorageManager::getFlightByUniqueID(const std::string& uniqueID)
{
    return std::dynamic_pointer_cast<Flight>(CoreDataUtils::objectForEntityNamed("Flight", "uniqueID", uniqueID, managedObjectContext()));
}

std::expected<FlightRef, StorageManager::RecordError> StorageManager::setFlight(const xml::Node& element, store::Context* context)
{
    auto inserted = insertFlight(element, context ? *context : managedObjectContext());
    if (!inserted)
        return inserted;
    FlightRef flight = *inserted;
    // Empty maps mean that writeFlight() finds no names; it still stores the codes, which the
    // lookups below read back, so it has to run first.
    writeFlight(*flight, element, {}, {}, false);
    // With empty maps a pair has just been named by its bare codes, such as "OSL, BGO". Emptying
    // the name leaves it to the stored lists, and a single unknown code then stays "", which
    // lacksAirportName() recognises.
    flight->setAirportName("");
    if (!flight->airline().empty())
        flight->setAirlineName(getAirlineNameByAbbr(flight->airline()).value_or(""));
    airportNameForFlight(*flight);
    if (!context)
        saveContext();
    return flight;
}

void StorageManager::clearOnMainThread(std::string_view entity)
{
    // The call waits for the block, which matters because `entity` only views the caller's text.
    foundation::dispatchMainSync([this, entity] {
        store::Context& context = store().mainContext();
        auto all = context.fetch({std::string(entity)});
        if (!all)
            return;
        for (const auto& object : *all)
            context.deleteObject(object);
        // saveContext() saves the context of the thread it runs on, so it has to be called inside
        // the block, where the deletions were made. A failed fetch returns earlier, with nothing
        // deleted or saved.
        saveContext();
    });
}

void StorageManager::clearFlights()
{
    clearOnMainThread("Flight");
}

// --- Airport and airline names ---

// The name-list lookup both lists share: nil when the list was never stored, the code itself
// when it is unknown, else the record's name (nil when the record has none).
static std::optional<std::optional<std::string>> lookUpName(std::string_view entity, const std::string& code,
                                                            store::Context& context)
{
    // Counting first separates a list not yet stored, where a later try may succeed, from a code
    // the list does not know, which is shown as it stands.
    if (CoreDataUtils::countForEntityNamed(entity, context) == 0)
        return std::nullopt;
    auto record = CoreDataUtils::objectForEntityNamed(entity, "code", code, context);
    if (!record)
        return std::optional<std::string>(code);
    return recordName(*record);
}

std::optional<std::string> StorageManager::getAirportNameByAbbr(const std::string& code)
{
    // Flattens the two levels: a missing list and a record without a name both come out as
    // nullopt.
    return lookUpName("Airport", code, managedObjectContext()).value_or(std::nullopt);
}

std::optional<std::string> StorageManager::getAirlineNameByAbbr(const std::string& code)
{
    auto name = lookUpName("Airline", code, managedObjectContext());
    if (!name)
        return std::nullopt;
    // Here the two cases stay apart: nullopt means no airline list is stored, while "" means the
    // airline is known but has no name.
    return name->value_or("");
}

AirportRef StorageManager::setAirportFromXml(const xml::Node& entry)
{
    return Airport::airportFromXml(entry, &managedObjectContext());
}

AirlineRef StorageManager::setAirlineFromXml(const xml::Node& entry)
{
    return Airline::airlineFromXml(entry, &managedObjectContext());
}

void StorageManager::clearAirports()
{
    clearOnMainThread("Airport");
}

void StorageManager::clearAirlines()
{
    clearOnMainThread("Airline");
}
