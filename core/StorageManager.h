#pragma once
// The one gateway to the main store "QXA.sqlite": the calling thread's context, saves through the
// main thread, and the record operations of every feature. Made on first use (thread-safe) and
// never freed. Every operation works in the calling thread's context unless one is passed. When no
// file can be opened (one retry 0.5 s later, then the caches folder), the store lives in memory.

#include "core/Airline.h"
#include "core/Airport.h"
#include "core/Flight.h"
#include "core/ImageChache.h"
#include "core/MyFlight.h"
#include "core/Notification.h"
#include "core/ParkingInfoPoint.h"
#include "core/Promotion.h"
#include "core/Shop.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace xml { class Node; }

class StorageManager {
public:
    using AirportsByCode = std::unordered_map<std::string, AirportRef>;
    using AirlinesByCode = std::unordered_map<std::string, AirlineRef>;
    // Why writing one feed element failed: a required child was missing or unreadable.
    using RecordError = std::string;

    static StorageManager& sharedStorageManager();
    // Tests: lets go of the store and empties the picture cache; the next use opens the store where
    // the data folder is then (QXA_DATA_DIR), as a fresh process would, so a case never sees the
    // records of another. Main thread, with no operation using the store.
    void resetForTesting();

    // --- The store ---
    store::Context& managedObjectContext();
    // Saves the calling thread's context through the main thread; a failure is logged, the changes
    // stay in the context, and false is returned.
    bool saveContext();
    store::Store& store();
    // No file could be used: the records live in memory and are gone when the program ends.
    bool keepsNothing() { return store().isInMemory(); }

    // --- Flights ---
    // Inserts a Flight from a feed element; with no context: the calling thread's, saved at the end.
    std::expected<FlightRef, RecordError> setFlight(const xml::Node& flight, const AirportsByCode& airports,
                                                   const AirlinesByCode& airlines, store::Context* context);
    // Rewrites a stored Flight from a newer element of the same flight; never saves. The required
    // children are checked before anything is written, so a failed update leaves the record as it was.
    std::expected<void, RecordError> updateFlight(Flight& flight, const xml::Node& newData,
                                                  const AirportsByCode& airports, const AirlinesByCode& airlines,
                                                  store::Context& context);
    // Fills `airportName` and `flightAirport` from the Airport records; no save.
    void airportNameForFlight(Flight& flight);
    // Fills the names a flight lacks from the stored lists, as the boards do before they show or
    // match it: the airport name when it is empty or only the code, the airline name when it is
    // empty. A flight merged before the lists were stored keeps empty names in the store, since an
    // update with the same airport keeps the stored name; no save.
    void namesForFlight(Flight& flight);
    // The same for a whole list, asking the store once per code it has no name for, so a filter
    // over a day whose names are not stored does not query twice per row.
    void namesForFlights(const std::vector<FlightRef>& flights);
    // The flights of one day (offset from today) and direction, by schedule time; nullopt when the
    // store holds no Flight at all.
    std::optional<std::vector<FlightRef>> getFlights(int day, bool departures);
    FlightRef getFlightByUniqueID(const std::string& uniqueID);
    std::expected<FlightRef, RecordError> setFlight(const xml::Node& flight, store::Context* context);
    void clearFlights();

    // --- Airport and airline names ---
    // nullopt when the store holds no Airport at all; the name (nullopt when the record has none);
    // the code itself when no Airport has it.
    std::optional<std::string> getAirportNameByAbbr(const std::string& code);
    // nullopt when the store holds no Airline; the code itself when unknown; the name or "".
    std::optional<std::string> getAirlineNameByAbbr(const std::string& code);
    AirportRef setAirportFromXml(const xml::Node& entry);
    AirlineRef setAirlineFromXml(const xml::Node& entry);
    void clearAirports();
    void clearAirlines();

    // --- Tracked flights (main thread; a flight is known by number, day and direction) ---
    // The tracked flight of that number, "yyyyMMdd" day and direction; nullptr when none.
    MyFlightRef hasInMyFlights(const std::string& flightNumber, const std::string& day, bool isDep);
    // Tracks a board flight: creates or refreshes its copy, saves, subscribes it for pushes.
    void setMyFlight(Flight& flight);
    // Tracks a future flight entered by number and date; false when it is already tracked.
    bool setMyFlight(foundation::Date date, const std::string& flightNumber, bool isDep);
    // Unsubscribes, deletes and saves.
    void removeMyFlight(const MyFlightRef& flight);
    // Copies the board's current status into each tracked flight still running.
    void updateMyFlights();
    // Writes a per-flight feed element into its tracked flight (made when missing) and saves. An
    // element of the other direction, or one lacking a required child, is logged and not stored.
    std::expected<MyFlightRef, RecordError> setMyFlightFromXml(const xml::Node& flight, bool forDeparture);
    // Every tracked flight by schedule time; nullopt when none exists.
    std::optional<std::vector<MyFlightRef>> getAllMyFlights();
    // As getAllMyFlights, after removing the finished flights.
    std::optional<std::vector<MyFlightRef>> getMyFlights();

    // --- Shops and promotions: writers on a worker thread, in its context, one import at a time ---
    // (never on the main thread while a worker imports: the waiting import's saves need that thread)
    // Replaces every shop with the list's entries; an entry without "id" or "name" is logged and
    // skipped, and one whose name is empty is not stored. Saves. False when the stored shops could
    // not be read or cleared (nothing is written then) or the save failed.
    bool setShopDataFromXml(const std::vector<xml::Node>& entries);
    // Refreshes the promotions by "imageurl", adds new ones unseen and deletes those no longer
    // listed; an entry without "imageurl" is logged and skipped. Saves. False when the stored
    // promotions could not be read (nothing is written then) or the save failed.
    bool setPromotionDataFromXml(const std::vector<xml::Node>& entries);
    // Writes the entry's texts into the promotion (a missing child empties its attribute), keeps a
    // seen mark, and saves.
    void setData(const xml::Node& entry, Promotion& forPromotion);
    // Deletes every shop with its opening hours and products; saves. False when the shops could
    // not be read (nothing changes then) or the save failed.
    bool clearShops();
    // --- Shops and promotions: queries and marks (main thread) ---
    // nullopt when no Shop exists.
    std::optional<std::vector<ShopRef>> getShopsForType(int type, int location);
    // The shop of the integer value of a text or number; nullptr also when no Shop exists.
    ShopRef getShopById(const foundation::Value& shopId);
    ShopRef hasInShop(const std::string& shopId);
    // nullopt when no Promotion exists.
    std::optional<std::vector<PromotionRef>> getPromotion();
    std::size_t getNewPromotionCount();
    // Marks every promotion seen; saves.
    void setWathPromotion();
    // Sets the mark of the last promotion with that `url`; saves.
    void setWathPromotion(bool watched, const std::string& url);
    void clearPromotion();
    bool hasPromoWithTitle(const std::string& title, const std::string& storeId);

    // --- Airport messages ---
    // A new unseen message from a dictionary's "publish", "title", "start", "end", "message"; saves.
    NotificationRef addMessageWithData(const foundation::Value& data);
    // The last message whose attributes equal every pair; nullptr also when none exists.
    NotificationRef getMessageWithData(const foundation::Dictionary& data);
    // Deletes (and saves) the messages not yet started or already ended, then returns the rest;
    // nullopt when no message is left.
    std::optional<std::vector<NotificationRef>> getMessages();
    void removeMessage(const NotificationRef& message);
    void clearMessages();
    // The messages in force now (see Notification::isActualAt); empty when none.
    std::vector<NotificationRef> actualMessages();
    std::vector<NotificationRef> unreadActualMessages();
    // Marks the messages in force now seen; saves.
    void markAllActualAsWatched();

    // --- Last parking prices per zone (tablet: Parking_Zone, phone: Parking_ZoneiPhone) ---
    // Creates or updates the zone named by "zone" from the dictionary's texts; saves.
    void setParkingZone(const foundation::Value& zone);
    std::optional<std::vector<store::ObjectRef>> getParkingZonesDetails();
    store::ObjectRef getParkingZoneDetailsByName(const std::string& name);
    void clearParkingZones();
    void setParkingZoneiPhone(const ParkingInfoPoint& point);
    std::optional<std::vector<store::ObjectRef>> getParkingZonesDetailsiPhone();
    store::ObjectRef getParkingZoneDetailsByNameiPhone(const std::string& name);
    void clearParkingZonesiPhone();

    // --- Duty-free shopping list (Favorite_Product) and the lock of Shopping_list records ---
    // Stores the item with the product's "code" (text or number, as text) as `product_id`; saves.
    void addElementToShopingList(const std::string& storeId, int storeType, const std::string& json);
    std::size_t countProducts();
    // Yes when an item has the dictionary's "product_id" and "store_id".
    bool productInTheNote(const foundation::Value& product);
    // nullopt when no item exists at all.
    std::optional<std::vector<store::ObjectRef>> getShoppingList(const std::string& storeId);
    std::optional<std::vector<store::ObjectRef>> getShoppingList();
    // Deletes every copy of the item; saves.
    void deleteProductFromShopingList(const std::string& storeId, const std::string& productId);
    void deleteAllProducts();
    // The `lock` of the first Shopping_list record matching every pair; nullopt when none.
    std::optional<std::string> getLockForProduct(const foundation::Dictionary& product);
    void setLockForProduct(const foundation::Dictionary& product, const std::string& lock);

    // --- Phone lists: rows of "type", "title" and "phone", fresh at every call ---
    foundation::Array getTaxi();
    foundation::Array getRentalCars();

    // --- Pictures: files by the MD5 of their address in "imageCache" of the caches folder ---
    // The bundle resource named by the address's MD5, else the stored file's picture; nullptr for none.
    std::shared_ptr<ui::Image> getImage(const std::string& urlString);
    bool isImageExist(const std::string& urlString);
    // Replaces the address's file in one step, making the folder when missing; a failure is logged.
    void saveImage(std::span<const std::uint8_t> data, const std::string& urlString);
    void deleteImage(const std::string& urlString);
    std::filesystem::path getImagePath(const std::string& fileName);
    std::filesystem::path applicationLibraryCashesDirectory();
    std::filesystem::path applicationDocumentsDirectory();
    // --- The store's picture cache (any thread) ---
    void cacheImage(std::shared_ptr<ui::Image> image, const std::string& urlString);
    std::shared_ptr<ui::Image> getCachedImageWithURLString(const std::string& urlString);
    std::shared_ptr<ImageChache> imageCache() const;
    void setImageCache(std::shared_ptr<ImageChache> imageCache);

private:
    StorageManager();
    static std::shared_ptr<store::Store> openStore();
    // Runs `clear` on the main thread (waiting when called elsewhere), then saves.
    void clearOnMainThread(std::string_view entity);
    // A new Flight in the context once the element carries every required child.
    std::expected<FlightRef, RecordError> insertFlight(const xml::Node& element, store::Context& context);
    void writeFlight(Flight& flight, const xml::Node& element, const AirportsByCode& airports,
                     const AirlinesByCode& airlines, bool isUpdate);

    std::mutex mStoreMutex;
    std::shared_ptr<store::Store> mStore;
    std::atomic<std::shared_ptr<ImageChache>> mImageCache{std::make_shared<ImageChache>()};
};
