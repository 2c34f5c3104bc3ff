// The push subscription service's JSON reply: a verdict read from it is exactly the reply's
// statusCode, so a fraction or an out-of-range number is never taken for 200.

#include "fuzz/FuzzSupport.h"

#include "flights/MyFlightPushRequest.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view body = FuzzSupport::text(data, size);
    std::optional<long> verdict = MyFlightPushRequest::statusCodeFromReply(body);
    if (!verdict)
        return 0;

    auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
        FuzzSupport::fail("a verdict from a body that is not a JSON object");
    auto code = reply.find("statusCode");
    if (code == reply.end() || !code->is_number())
        FuzzSupport::fail("a verdict without a numeric statusCode");
    bool same = code->is_number_unsigned()  ? code->get<std::uint64_t>() == std::uint64_t(*verdict) && *verdict >= 0
                : code->is_number_integer() ? code->get<std::int64_t>() == *verdict
                                            : code->get<double>() == double(*verdict);
    if (!same)
        FuzzSupport::fail("the verdict " + std::to_string(*verdict) + " is not the reply's statusCode " + code->dump());
    return 0;
}
