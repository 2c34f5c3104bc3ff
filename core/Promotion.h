#pragma once
// A promotion of the airport service's offer list, known by its picture address (`imageurl`), with
// the traveller's seen mark. A record of the main store: used only on the thread of its context.

#include "platform/store/Object.h"

#include <memory>
#include <string>

class Promotion : public store::Object {
public:
    // Texts as received; "" when empty.
    std::string imageurl() const { return value("imageurl").stringValue(); }
    std::string storeid() const { return value("storeid").stringValue(); }
    std::string category() const { return value("category").stringValue(); }
    std::string niceprice() const { return value("niceprice").stringValue(); }
    std::string price() const { return value("price").stringValue(); }
    std::string title() const { return value("title").stringValue(); }
    std::string descr() const { return value("descr").stringValue(); }
    std::string linktext() const { return value("linktext").stringValue(); }
    std::string isdutyfree() const { return value("isdutyfree").stringValue(); }
    std::string url() const { return value("url").stringValue(); }
    std::string storename() const { return value("storename").stringValue(); }
    bool watched() const { return value("watched").boolValue(); }
};
using PromotionRef = std::shared_ptr<Promotion>;
