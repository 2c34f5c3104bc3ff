#include "info/InfoReply.h"

#include "platform/foundation/JSONSerialization.h"

std::expected<std::optional<foundation::Value>, std::string> InfoReply::flaggedObject(std::string_view body,
                                                                                      std::string_view flag)
{
    // Any top level parses: a bare value is no object, not a failure.
    auto reply = foundation::JSONSerialization::JSONObjectWithData(body, foundation::JSONSerialization::TopLevel::Any);
    if (!reply)
        return std::unexpected(reply.error().localizedDescription);
    const foundation::Value& value = (*reply)[flag];
    if (!value.isBool() || !value.boolValue())
        return std::nullopt;
    return std::move(*reply);
}
