// The duty-free service's replies as the app reads them: a body gives a list or a dictionary or
// an error, never a scalar; any two characters give an empty dictionary; the readers keep only
// records of the documented types; paging goes on only forward from a page with products; and a
// product kept on the shopping list is written as JSON that reads back the same.

#include "fuzz/FuzzSupport.h"

#include "platform/foundation/JSONSerialization.h"
#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeRequest.h"

namespace {

using foundation::Value;

void checkRecords(const Value& reply)
{
    for (const Value& category : DutyFreeRecords::categories(reply)) {
        if (!DutyFreeRecords::code(category) || !category["name"].isString())
            FuzzSupport::fail("a category without a code or a name text");
    }
    for (const Value& entry : DutyFreeRecords::subCategories(reply)) {
        if (!entry["name"].isString() || !entry["count"].isInteger())
            FuzzSupport::fail("a subcategory without a name text and a whole count");
    }
    const auto page = DutyFreeRecords::resultPage(reply);
    for (const Value& product : page.results) {
        if (!DutyFreeRecords::code(product))
            FuzzSupport::fail("a product without a code on a page");
    }
    if (page.moreItemsAvailable
        && (page.currentPage < 0 || page.nextPage() <= page.currentPage || page.nextPage() >= page.numberOfPages
            || !reply["results"].array() || reply["results"].array()->empty()))
        FuzzSupport::fail("paging goes on from a page it cannot trust");

    const auto product = DutyFreeRecords::product(reply);
    if (product.has_value() != DutyFreeRecords::code(reply).has_value())
        FuzzSupport::fail("a product is not exactly a reply with a code");
    if (!product)
        return;
    using foundation::JSONSerialization;
    auto text = JSONSerialization::dataWithJSONObject(*product);
    if (!text)
        FuzzSupport::fail("a product read from a reply cannot be written as JSON");
    auto read = JSONSerialization::JSONObjectWithData(*text, JSONSerialization::TopLevel::Object);
    if (!read || !(*read == *product) || DutyFreeRecords::code(*read) != DutyFreeRecords::code(*product))
        FuzzSupport::fail("a written product does not read back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body = FuzzSupport::text(data, size);
    auto reply = DutyFreeRequest::parseReply(body);
    if (!reply)
        return 0;
    if (!reply->isArray() && !reply->isDictionary())
        FuzzSupport::fail("a reply that is neither a list nor a dictionary");
    if (size == 2 && !(reply->isDictionary() && reply->dictionary()->empty()))
        FuzzSupport::fail("two characters that are not an empty dictionary");
    checkRecords(*reply);
    return 0;
}
