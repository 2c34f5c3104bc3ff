#pragma once
// The shape the information services' JSON replies share: an object whose flag (`ok`,
// `available`) says whether the rest may be read. Pure functions; any thread.

#include "platform/foundation/Value.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

class InfoReply {
public:
    // The reply's object when its `flag` is the boolean true; nullopt for any other JSON (another
    // top level, a flag that is false, missing or of another type); the parser's description when
    // the body is no JSON.
    static std::expected<std::optional<foundation::Value>, std::string> flaggedObject(std::string_view body,
                                                                                     std::string_view flag);
    // A reply body as text.
    static std::string_view text(const foundation::Bytes& body)
    {
        return {reinterpret_cast<const char*>(body.data()), body.size()};
    }
};
