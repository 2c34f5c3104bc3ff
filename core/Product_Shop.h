#pragma once
// One product a shop shows in its page. A record of the main store: used only on the thread of its
// context.

#include "platform/store/Object.h"

#include <memory>
#include <string>

class Shop;

class Product_Shop : public store::Object {
public:
    std::string name() const { return value("name").stringValue(); }
    std::string logo() const { return value("logo").stringValue(); }
    std::string descr() const { return value("descr").stringValue(); }
    std::string image() const { return value("image").stringValue(); }
    std::shared_ptr<Shop> shop();
};
using Product_ShopRef = std::shared_ptr<Product_Shop>;
