/*
 * Describes the entities of the main store in code, one block each, and returns them as a single
 * model. The helpers at the top add runs of attributes of one type, and the two flight entities
 * share one list so that a tracked flight can hold the same fields as a board flight. Each
 * relationship is declared on both of its entities, and each side names the other as its inverse,
 * so the two declarations must be changed together. The strings are the keys by which records read
 * and write their values, so a renamed attribute must be renamed in its accessors too.
 */
#include "core/MainStoreModel.h"

#include <initializer_list>

namespace {

using store::AttributeType;
using store::Cardinality;
using store::DeleteRule;
using store::EntityDescription;

void addAttributes(EntityDescription& entity, AttributeType type, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        entity.attribute(name, type);
}

// The attributes a board flight and a tracked flight share.
void addFlightAttributes(EntityDescription& entity)
{
    // An attribute added here lands in both Flight and MyFlight. The flight day is Text, while the
    // two times below are Date values that can be compared with the clock.
    addAttributes(entity, AttributeType::Text,
                  {"uniqueID", "flight_id", "airline", "airlineName", "dom_int", "arr_dep", "airport", "airportName",
                   "check_in", "gate", "gate_status", "belt", "belt_status", "status", "flight_date"});
    addAttributes(entity, AttributeType::Date, {"schedule_time", "status_time"});
}

EntityDescription textEntity(const char* name, std::initializer_list<const char*> attributes)
{
    EntityDescription entity(name);
    addAttributes(entity, AttributeType::Text, attributes);
    return entity;
}

} // namespace

store::Model MainStoreModel::make()
{
    store::Model model;

    EntityDescription flight("Flight");
    addFlightAttributes(flight);
    // The fields of a relationship are its name, the target entity, the cardinality, the name of
    // the inverse on the target, and the delete rule. Here Flight.flightAirport pairs with
    // Airport.flights, many to many, and Nullify means that deleting a flight leaves its airports
    // in place.
    flight.relationship({"flightAirport", "Airport", Cardinality::ToMany, "flights", DeleteRule::Nullify})
        .index({"uniqueID"})
        .index({"flight_date", "arr_dep"})
        .index({"schedule_time"});
    // The description is moved into the model, so its attributes, relationships and indexes must
    // be complete before this step.
    model.add(std::move(flight));

    EntityDescription myFlight("MyFlight");
    addFlightAttributes(myFlight);
    myFlight.attribute("reference", AttributeType::Text)
        .relationship({"myFlightAirport", "Airport", Cardinality::ToMany, "myFlights", DeleteRule::Nullify})
        // The notification record outlives its flight until the push service confirms the
        // unsubscription, so deleting the flight only clears the link.
        .relationship({"notification", "MyFlightNotification", Cardinality::ToOne, "myFlight", DeleteRule::Nullify});
    model.add(std::move(myFlight));

    EntityDescription airport = textEntity("Airport", {"code", "name"});
    // One airport serves both kinds of flight through two separate links, each the inverse of the
    // one declared in that flight's block.
    airport.relationship({"flights", "Flight", Cardinality::ToMany, "flightAirport", DeleteRule::Nullify})
        .relationship({"myFlights", "MyFlight", Cardinality::ToMany, "myFlightAirport", DeleteRule::Nullify})
        .index({"code"});
    model.add(std::move(airport));

    model.add(textEntity("Airline", {"code", "name"}).index({"code"}));

    // scheduleTime is Text because MyFlightNotification::update fills it from the flight's
    // flight_date, not from the Date attribute schedule_time.
    EntityDescription notification = textEntity("MyFlightNotification", {"flightId", "scheduleTime", "direction"});
    // Both are stored as numbers and read back as booleans by the record class.
    addAttributes(notification, AttributeType::Number, {"status", "synched"});
    notification.relationship({"myFlight", "MyFlight", Cardinality::ToOne, "notification", DeleteRule::Nullify});
    model.add(std::move(notification));

    EntityDescription shop =
        textEntity("Shop", {"name", "descr", "category", "phone", "location_image", "logo", "thumbnail"});
    addAttributes(shop, AttributeType::Number, {"id", "type", "location"});
    // Cascade makes opening hours and products part of their shop: deleting the shop deletes them.
    // Their own side uses Nullify, so deleting one opening hour leaves the shop and its other rows
    // alone.
    shop.relationship({"openhour", "Openhour_Shop", Cardinality::ToMany, "shop", DeleteRule::Cascade})
        .relationship({"product", "Product_Shop", Cardinality::ToMany, "shop", DeleteRule::Cascade});
    model.add(std::move(shop));

    EntityDescription openhour = textEntity("Openhour_Shop", {"day", "time"});
    openhour.attribute("order", AttributeType::Number)
        .relationship({"shop", "Shop", Cardinality::ToOne, "openhour", DeleteRule::Nullify});
    model.add(std::move(openhour));

    model.add(textEntity("Product_Shop", {"name", "logo", "descr", "image"})
                  .relationship({"shop", "Shop", Cardinality::ToOne, "product", DeleteRule::Nullify}));

    // Both prices are Text, so arithmetic or ordering by amount needs a conversion first.
    EntityDescription promotion = textEntity("Promotion", {"imageurl", "storeid", "category", "niceprice", "price",
                                                           "title", "descr", "linktext", "isdutyfree", "url",
                                                           "storename"});
    promotion.attribute("watched", AttributeType::Number);
    model.add(std::move(promotion));

    // This entity has no relationships and is separate from MyFlightNotification, which belongs to
    // a tracked flight.
    EntityDescription message("Notification");
    addAttributes(message, AttributeType::Date, {"publish", "start", "end"});
    addAttributes(message, AttributeType::Text, {"title", "message"});
    message.attribute("watched", AttributeType::Number);
    model.add(std::move(message));

    // Two entities with identical attributes, kept as separate sets of records; a change to the
    // list reaches both.
    for (const char* name : {"Parking_Zone", "Parking_ZoneiPhone"})
        model.add(textEntity(name, {"pZoneName", "pType", "pAccess", "pricePerHour", "pricePerDay", "pricePer1Week",
                                    "pricePer2Weeks", "pricePer3Weeks"}));

    EntityDescription favorite =
        textEntity("Favorite_Product", {"store_id", "product_id", "json", "main_category", "sub_category"});
    favorite.attribute("store_type", AttributeType::Number);
    model.add(std::move(favorite));

    model.add(textEntity("Shopping_list", {"store_id", "main_category", "sub_category", "product_id", "json", "lock"}));
    return model;
}
