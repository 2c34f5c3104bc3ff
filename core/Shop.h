#pragma once
// A shop or eating place of the airport service's shop list, with its opening hours and products.
// A record of the main store: used only on the thread of its context.

#include "platform/store/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Openhour_Shop;
class Product_Shop;

class Shop : public store::Object {
public:
    // Empty values read nullopt (numbers) or "" (texts).
    std::optional<std::int64_t> id() const { return number("id"); }
    // 1 eating place, 2 shop, 3 other.
    std::optional<std::int64_t> type() const { return number("type"); }
    // 1 domestic, 2 international, 3 arrivals; nullopt for any other place.
    std::optional<std::int64_t> location() const { return number("location"); }
    std::string name() const { return value("name").stringValue(); }
    std::string descr() const { return value("descr").stringValue(); }
    std::string category() const { return value("category").stringValue(); }
    std::string phone() const { return value("phone").stringValue(); }
    std::string location_image() const { return value("location_image").stringValue(); }
    std::string logo() const { return value("logo").stringValue(); }
    std::string thumbnail() const { return value("thumbnail").stringValue(); }

    std::vector<std::shared_ptr<Openhour_Shop>> openhour();
    void addOpenhourObject(const std::shared_ptr<Openhour_Shop>& hour);
    void removeOpenhourObject(const std::shared_ptr<Openhour_Shop>& hour);
    void addOpenhour(const std::vector<std::shared_ptr<Openhour_Shop>>& hours);
    void removeOpenhour(const std::vector<std::shared_ptr<Openhour_Shop>>& hours);

    std::vector<std::shared_ptr<Product_Shop>> product();
    void addProductObject(const std::shared_ptr<Product_Shop>& item);
    void removeProductObject(const std::shared_ptr<Product_Shop>& item);
    void addProduct(const std::vector<std::shared_ptr<Product_Shop>>& items);
    void removeProduct(const std::vector<std::shared_ptr<Product_Shop>>& items);

    // The order of two shops by name, ignoring case: negative, 0 or positive.
    int compare(const Shop& other) const;

private:
    std::optional<std::int64_t> number(std::string_view attribute) const;
};
using ShopRef = std::shared_ptr<Shop>;
