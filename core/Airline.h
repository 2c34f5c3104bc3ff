#pragma once
// An airline's name by its code, from the operator's airline-name list. Used only on the thread
// of its context.

#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace store { class Context; }
namespace xml { class Node; }

class Airline : public store::Object {
public:
    std::string code() const { return value("code").stringValue(); }
    void setCode(std::string v) { setValue("code", std::move(v)); }
    std::optional<std::string> name() const;
    void setName(std::string v) { setValue("name", std::move(v)); }

    static std::shared_ptr<Airline> airlineFromXml(const xml::Node& entry, store::Context* context);
    void updateWithXml(const xml::Node& entry);
    static void removeAll(store::Context* context);
    void remove();
};
using AirlineRef = std::shared_ptr<Airline>;
