#pragma once
// An airport's name by its code, from the operator's airport-name list. Used only on the thread
// of its context.

#include "platform/store/Object.h"

#include <memory>
#include <string>

namespace store { class Context; }
namespace xml { class Node; }

class Airport : public store::Object {
public:
    std::string code() const { return value("code").stringValue(); }
    void setCode(std::string v) { setValue("code", std::move(v)); }
    // nullopt when the record has no name at all.
    std::optional<std::string> name() const;
    void setName(std::string v) { setValue("name", std::move(v)); }

    // A new record from a list entry's "code" and "name"; saves only when no context is given.
    static std::shared_ptr<Airport> airportFromXml(const xml::Node& entry, store::Context* context);
    void updateWithXml(const xml::Node& entry);
    static void removeAll(store::Context* context);
    // Empties `flights` and `myFlights` first.
    void remove();
};
using AirportRef = std::shared_ptr<Airport>;
