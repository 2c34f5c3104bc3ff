#pragma once
// One line of a shop's opening hours ("Mon-Fri", "06:00-22:00") at its place in the shop's list.
// A record of the main store: used only on the thread of its context.

#include "platform/store/Object.h"

#include <cstdint>
#include <memory>
#include <string>

class Shop;

class Openhour_Shop : public store::Object {
public:
    // The position in the shop's list, from 0.
    std::int64_t order() const { return value("order").integerValue(); }
    std::string day() const { return value("day").stringValue(); }
    std::string time() const { return value("time").stringValue(); }
    std::shared_ptr<Shop> shop();
};
using Openhour_ShopRef = std::shared_ptr<Openhour_Shop>;
