#pragma once
// Reading the duty-free service's replies into the records the screens show: category and
// subcategory lists, result pages and products. Outside input of any shape gives records of the
// documented types or none: wrong types, elements that are not objects and products without a
// text or number "code" are left out. Pure functions: any thread.

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>

class DutyFreeRecords {
public:
    // One page of a product list or search, with its products in reply order.
    struct ResultPage {
        foundation::Array results;
        std::int64_t currentPage = 0;
        std::int64_t numberOfPages = 0;
        // Another page exists: this one held products and "currentPage" < "numberOfPages" - 1.
        // A page without usable numbers, or without any element, ends the paging.
        bool moreItemsAvailable = false;
        // The page to ask next; meaningful while moreItemsAvailable.
        std::int64_t nextPage() const { return currentPage + 1; }
    };

    // A record's "code" as text: a non-empty text as it stands, a number in its shortest decimal
    // form (as the shopping list keys it); nullopt otherwise.
    static std::optional<std::string> code(const foundation::Value& record);
    // A field as the lists show and share it: a text as it stands, a number in its shortest form
    // up to 15 digits; "" otherwise.
    static std::string text(const foundation::Value& value);
    // The category objects with a code and a text "name", in reply order.
    static foundation::Array categories(const foundation::Value& reply);
    // {"name": subcategory name, "count": integer} for each entry of "facets"."subcategory" whose
    // count is a number.
    static foundation::Array subCategories(const foundation::Value& reply);
    static ResultPage resultPage(const foundation::Value& reply);
    // The reply of a details fetch when it is a product (an object with a code).
    static std::optional<foundation::Value> product(const foundation::Value& reply);
};
