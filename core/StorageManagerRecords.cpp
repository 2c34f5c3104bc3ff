// The small record families of StorageManager: airport messages, the last parking prices per
// zone, the duty-free shopping list with the lock of Shopping_list records, and the phone lists.

#include "core/StorageManager.h"

#include "core/CoreDataUtils.h"
#include "core/RecordCode.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/services/Analytics.h"

namespace {

// Stores and reads several small record types through the manager's context, addressing attributes
// by name. Most writers follow one path: find or insert the record, set its values, then call
// saveContext. The helpers here carry the shared steps, with deleteAll behind the clear methods
// and zoneNamed behind both parking setters. Failure shows in two ways: methods returning an
// optional list pass a failed fetch on as an empty optional, while those built on allOf treat it
// as no records. The phone lists at the end are fixed tables that never touch the store.
std::vector<store::ObjectRef> allOf(std::string_view entity, store::Context& context)
{
    return context.fetch({std::string(entity)}).value_or(std::vector<store::ObjectRef>{});
}

// Deletes every record of the entity and saves, when any exists.
void deleteAll(std::string_view entity, store::Context& context)
{
    // With nothing found, which includes a failed fetch, the context is not saved.
    auto records = allOf(entity, context);
    if (records.empty())
        return;
    for (const auto& record : records)
        context.deleteObject(record);
    // A free function has no manager of its own, so the save goes through the shared one. The
    // context passed in must therefore be the one that manager saves.
    StorageManager::sharedStorageManager().saveContext();
}

store::ObjectRef firstWith(std::string_view entity, std::string_view key, const foundation::Value& value,
                           store::Context& context)
{
    return CoreDataUtils::objectForEntityNamed(entity, key, value, context);
}

// Keeps the messages the given test accepts. The clock is read once, so one call judges all
// messages at the same instant.
std::vector<NotificationRef> messagesWhere(store::Context& context, bool (*keep)(const Notification&, foundation::Date))
{
    const foundation::Date now = foundation::Clock::now();
    std::vector<NotificationRef> kept;
    for (const auto& message : CoreDataUtils::as<Notification>(allOf("Notification", context)))
        if (keep(*message, now))
            kept.push_back(message);
    return kept;
}

bool isActual(const Notification& message, foundation::Date now)
{
    return message.isActualAt(now);
}

// Unread means that watched is not set, which markAllActualAsWatched changes.
bool isUnreadActual(const Notification& message, foundation::Date now)
{
    return message.isActualAt(now) && !message.watched();
}

// The zone record of that name, made when there is none.
store::ObjectRef zoneNamed(std::string_view entity, const foundation::Value& name, store::Context& context)
{
    if (auto zone = firstWith(entity, "pZoneName", name, context))
        return zone;
    // The new record has no name yet. The caller must set pZoneName before saving, or the next
    // lookup will miss it and insert another.
    return context.insert(entity);
}

// Both phone lists share this row shape, so a reader can handle taxi and rental rows alike by
// their type.
foundation::Dictionary phoneRow(const char* type, const char* title, const char* phone)
{
    return {{"type", type}, {"title", title}, {"phone", phone}};
}

} // namespace

// --- Airport messages ---

NotificationRef StorageManager::addMessageWithData(const foundation::Value& data)
{
    auto message = std::dynamic_pointer_cast<Notification>(managedObjectContext().insert("Notification"));
    if (!message)
        return nullptr;
    // Only these five keys are taken over from the data; watched is not set here.
    for (const char* key : {"publish", "title", "start", "end", "message"})
        message->setValue(key, data[key]);
    saveContext();
    return message;
}

// Finds a stored message by the values in the dictionary. Null covers an empty store, a failed
// fetch and no match.
NotificationRef StorageManager::getMessageWithData(const foundation::Dictionary& data)
{
    store::Context& context = managedObjectContext();
    if (CoreDataUtils::countForEntityNamed("Notification", context) == 0)
        return nullptr;
    auto matching = CoreDataUtils::objectsForEntityNamed("Notification", data, false, std::nullopt, context);
    if (!matching || matching->empty())
        return nullptr;
    // When several messages match, the last one fetched is returned.
    return std::dynamic_pointer_cast<Notification>(matching->back());
}

// Reading also cleans up: messages outside their time span at this moment are deleted from the
// store. An empty optional therefore means either a failed fetch or that no message is left. Use
// actualMessages to read without deleting.
std::optional<std::vector<NotificationRef>> StorageManager::getMessages()
{
    store::Context& context = managedObjectContext();
    auto all = context.fetchOrNil({"Notification"});
    if (!all)
        return std::nullopt;
    const foundation::Date now = foundation::Clock::now();
    std::vector<NotificationRef> kept;
    for (const auto& message : CoreDataUtils::as<Notification>(*all)) {
        if (message->isOutsideSpanAt(now))
            context.deleteObject(message);
        else
            kept.push_back(message);
    }
    // Saved once after the loop, whether or not anything was deleted.
    saveContext();
    if (kept.empty())
        return std::nullopt; // the clean-up left no message at all
    return kept;
}

void StorageManager::removeMessage(const NotificationRef& message)
{
    store::Context& context = managedObjectContext();
    if (!message || CoreDataUtils::countForEntityNamed("Notification", context) == 0)
        return;
    context.deleteObject(message);
    saveContext();
}

void StorageManager::clearMessages()
{
    deleteAll("Notification", managedObjectContext());
}

// Selects without deleting, unlike getMessages, and gives an empty vector when the fetch fails.
std::vector<NotificationRef> StorageManager::actualMessages()
{
    return messagesWhere(managedObjectContext(), isActual);
}

std::vector<NotificationRef> StorageManager::unreadActualMessages()
{
    return messagesWhere(managedObjectContext(), isUnreadActual);
}

// Touches only messages that are actual now. One whose span starts later keeps its unread state
// and still turns up in unreadActualMessages when its time comes.
void StorageManager::markAllActualAsWatched()
{
    for (const auto& message : actualMessages())
        message->setValue("watched", true);
    // One save covers the whole batch.
    saveContext();
}

// --- Parking zones ---

void StorageManager::setParkingZone(const foundation::Value& zone)
{
    // Pairs each key of the incoming zone with its record attribute, so "week2" lands in
    // pricePer2Weeks. A new price needs only a new pair here, provided the entity has the
    // attribute.
    static constexpr std::pair<const char*, const char*> KeyAttributes[] = {
        {"zone", "pZoneName"},       {"access", "pAccess"},         {"type", "pType"},
        {"hour", "pricePerHour"},    {"day", "pricePerDay"},        {"week1", "pricePer1Week"},
        {"week2", "pricePer2Weeks"}, {"week3", "pricePer3Weeks"}};
    // The prices are texts; any other value is stored as empty.
    auto text = [&zone](const char* key) { return zone[key].isString() ? zone[key] : foundation::Value(); };
    // Looking the zone up by name first makes a repeated call update its record instead of adding
    // a second one.
    auto record = zoneNamed("Parking_Zone", text("zone"), managedObjectContext());
    if (!record)
        return;
    // Every attribute is written on each call, so a value that is no text clears what an earlier
    // call stored. This loop also gives a newly inserted zone its name.
    for (const auto& [key, attribute] : KeyAttributes)
        record->setValue(attribute, text(key));
    saveContext();
}

// Empty optional on a failed fetch, an empty vector when no zone is stored.
std::optional<std::vector<store::ObjectRef>> StorageManager::getParkingZonesDetails()
{
    return managedObjectContext().fetchOrNil({"Parking_Zone"});
}

store::ObjectRef StorageManager::getParkingZoneDetailsByName(const std::string& name)
{
    return firstWith("Parking_Zone", "pZoneName", name, managedObjectContext());
}

void StorageManager::clearParkingZones()
{
    deleteAll("Parking_Zone", managedObjectContext());
}

// Works like setParkingZone but fills a separate entity from a typed point, so the two sets of
// zones are stored and cleared independently.
void StorageManager::setParkingZoneiPhone(const ParkingInfoPoint& point)
{
    auto record = zoneNamed("Parking_ZoneiPhone", point.mTitle, managedObjectContext());
    if (!record)
        return;
    // Needed for a newly inserted record, which zoneNamed returns without a name; for a found one
    // it rewrites the same text.
    record->setValue("pZoneName", point.mTitle);
    record->setValue("pAccess", point.mDistance);
    record->setValue("pType", point.mPlace);
    record->setValue("pricePerHour", point.mPerHour);
    record->setValue("pricePerDay", point.mPerDay);
    record->setValue("pricePer1Week", point.mPerWeek);
    record->setValue("pricePer2Weeks", point.mPerTwoWeek);
    record->setValue("pricePer3Weeks", point.mPerThreeWeek);
    saveContext();
}

std::optional<std::vector<store::ObjectRef>> StorageManager::getParkingZonesDetailsiPhone()
{
    return managedObjectContext().fetchOrNil({"Parking_ZoneiPhone"});
}

store::ObjectRef StorageManager::getParkingZoneDetailsByNameiPhone(const std::string& name)
{
    return firstWith("Parking_ZoneiPhone", "pZoneName", name, managedObjectContext());
}

void StorageManager::clearParkingZonesiPhone()
{
    deleteAll("Parking_ZoneiPhone", managedObjectContext());
}

// --- Shopping list ---

void StorageManager::addElementToShopingList(const std::string& storeId, int storeType, const std::string& json)
{
    // Always inserts, with no check for duplicates: adding one product twice gives two records,
    // and countProducts counts both. Callers wanting a single entry can ask productInTheNote
    // first.
    auto item = managedObjectContext().insert("Favorite_Product");
    if (!item)
        return;
    item->setValue("store_id", storeId);
    item->setValue("store_type", storeType);
    // Only an object names a product; anything else leaves the item without one.
    using foundation::JSONSerialization;
    auto product = JSONSerialization::JSONObjectWithData(json, JSONSerialization::TopLevel::Object);
    // The product's "code" becomes product_id, the attribute productInTheNote and
    // deleteProductFromShopingList match on. An item without a code is still listed and counted
    // but cannot be found through them.
    if (product)
        if (auto code = recordCodeText((*product)["code"]))
            item->setValue("product_id", *code);
    // The text is kept as received, even when it could not be parsed.
    item->setValue("json", json);
    saveContext();
    services::Analytics::logEvent("DUTY_FREE_ITEM_ADDED_TO_NOTES");
}

std::size_t StorageManager::countProducts()
{
    return CoreDataUtils::countForEntityNamed("Favorite_Product", managedObjectContext());
}

// Takes product_id and store_id from the product, and answers false if either gives no code. The
// same product noted for another store does not count.
bool StorageManager::productInTheNote(const foundation::Value& product)
{
    // Both ids are turned into text by the same function that wrote product_id, so the comparison
    // is text against text.
    auto productId = recordCodeText(product["product_id"]);
    auto storeId = recordCodeText(product["store_id"]);
    if (!productId || !storeId)
        return false;
    store::FetchRequest request{"Favorite_Product",
                                store::Predicate::allOf({store::Predicate::equal("product_id", *productId),
                                                         store::Predicate::equal("store_id", *storeId)})};
    // A failed count reads as zero, hence as not noted.
    return managedObjectContext().count(request).value_or(0) > 0;
}

// Narrows the list to one store; the overload without an argument returns the items of all stores.
std::optional<std::vector<store::ObjectRef>> StorageManager::getShoppingList(const std::string& storeId)
{
    return managedObjectContext().fetchOrNil({"Favorite_Product", store::Predicate::equal("store_id", storeId)});
}

std::optional<std::vector<store::ObjectRef>> StorageManager::getShoppingList()
{
    return managedObjectContext().fetchOrNil({"Favorite_Product"});
}

void StorageManager::deleteProductFromShopingList(const std::string& storeId, const std::string& productId)
{
    store::Context& context = managedObjectContext();
    auto items = context.fetchOrNil({"Favorite_Product",
                                     store::Predicate::allOf({store::Predicate::equal("store_id", storeId),
                                                              store::Predicate::equal("product_id", productId)})});
    if (!items)
        return;
    // Removes every match, so a product added twice disappears with one call.
    for (const auto& item : *items)
        context.deleteObject(item);
    saveContext();
}

void StorageManager::deleteAllProducts()
{
    deleteAll("Favorite_Product", managedObjectContext());
}

// Returns the lock text of the first record matching the product's values. An empty optional
// covers no records, a failed fetch, no match and a record whose lock was never set.
std::optional<std::string> StorageManager::getLockForProduct(const foundation::Dictionary& product)
{
    store::Context& context = managedObjectContext();
    if (CoreDataUtils::countForEntityNamed("Shopping_list", context) == 0)
        return std::nullopt;
    auto matching = CoreDataUtils::objectsForEntityNamed("Shopping_list", product, false, std::nullopt, context);
    if (!matching || matching->empty())
        return std::nullopt;
    const foundation::Value& lock = matching->front()->value("lock");
    // A null lock is kept apart from an empty text, which would be returned as a value.
    return lock.isNull() ? std::nullopt : std::optional<std::string>(lock.stringValue());
}

// Changes the lock of an existing record only; if nothing matches, no record is made and nothing
// is saved.
void StorageManager::setLockForProduct(const foundation::Dictionary& product, const std::string& lock)
{
    store::Context& context = managedObjectContext();
    if (CoreDataUtils::countForEntityNamed("Shopping_list", context) == 0)
        return;
    auto matching = CoreDataUtils::objectsForEntityNamed("Shopping_list", product, false, std::nullopt, context);
    if (!matching || matching->empty())
        return;
    // Like getLockForProduct, this takes the first match, so further records matching the same
    // values keep their own lock.
    matching->front()->setValue("lock", lock);
    saveContext();
}

// --- Phone lists ---

foundation::Array StorageManager::getTaxi()
{
    // Rows appear in the order written here, and each call builds a new array.
    return {phoneRow("taxi", "Fjellby Taxi", "+47 51 70 10 00"),    phoneRow("taxi", "Lufthavntaxi", "+47 51 70 20 00"),
            phoneRow("taxi", "Kysttaxi", "+47 51 70 30 00"),        phoneRow("taxi", "Sentrum Taxi", "+47 51 70 40 00"),
            phoneRow("taxi", "Nordre Drosjer", "+47 51 70 50 00"),  phoneRow("taxi", "Fjordbil Taxi", "+47 51 70 60 00"),
            phoneRow("taxi", "Rask Taxi", "+47 51 70 70 00"),       phoneRow("taxi", "Maxitaxi Vest", "+47 51 70 80 00"),
            phoneRow("taxi", "Taxi 1 Flyplass", "+47 51 70 90 00"), phoneRow("taxi", "Grønn Taxi", "+47 51 71 00 00")};
}

foundation::Array StorageManager::getRentalCars()
{
    // Same row shape as the taxi list, told apart by the type "rental".
    return {phoneRow("rental", "Vestleie Bil", "+47 51 72 10 00"),
            phoneRow("rental", "Fjordleie", "+47 51 72 20 00"),
            phoneRow("rental", "Rullende Leiebil", "+47 51 72 30 00"),
            phoneRow("rental", "Terminal Bilutleie", "+47 51 72 40 00"),
            phoneRow("rental", "Kystbil Utleie", "+47 51 72 50 00")};
}
