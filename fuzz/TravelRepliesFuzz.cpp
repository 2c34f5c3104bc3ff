// The travel service's replies as the app reads them: a body gives an object, a list or an error
// with a code other than 0, never a scalar; "[]" and "{}" give an empty dictionary; and every
// place of a stop search gives a stop id of digits, a row text and a drop decision without fault.

#include "fuzz/FuzzSupport.h"

#include "transport/AutocompleteView.h"
#include "transport/TrafficRequest.h"

namespace {

using foundation::Value;

bool isDecimal(const std::string& text)
{
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (at >= text.size())
        return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9')
            return false;
    return true;
}

void checkPlace(const Value& place)
{
    const std::string id = AutocompleteView::stopIdText(place["ID"]);
    if (!id.empty() && !isDecimal(id))
        FuzzSupport::fail("a stop id that is not a decimal integer");
    const Value& name = place["Name"];
    if (!name.isString())
        return;
    const std::string& text = *name.string();
    for (std::size_t typed : {std::size_t(0), std::size_t(3), text.size()}) {
        const auto row =
            AutocompleteView::rowTexts(text, place["District"].stringValue(), text.substr(0, std::min(typed, text.size())));
        if (row.typed.size() + row.rest.size() > text.size() + place["District"].stringValue().size() + 2)
            FuzzSupport::fail("a row text longer than the name and its district");
    }
    AutocompleteView::isDropped(text, "bus");
    AutocompleteView::isDropped(text, "train");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body = FuzzSupport::text(data, size);
    auto reply = TrafficRequest::parseReply(body);
    if (!reply) {
        if (reply.error().code == 0)
            FuzzSupport::fail("a reader failure with code 0");
        return 0;
    }
    if (!reply->isArray() && !reply->isDictionary())
        FuzzSupport::fail("a reply that is neither a list nor a dictionary");
    if ((body == "[]" || body == "{}") && !(reply->isDictionary() && reply->dictionary()->empty()))
        FuzzSupport::fail("an empty list or object that is not an empty dictionary");
    if (const foundation::Array* places = reply->array())
        for (const Value& place : *places)
            checkPlace(place);
    return 0;
}
