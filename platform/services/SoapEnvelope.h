#pragma once
// Writes a SOAP 1.1 request envelope: prefixes xsi, xsd and soap declared in that order with the
// service's namespace as the default one, no Header, and in the Body one unprefixed operation
// element holding the parameters in order. Pure; any thread.

#include "platform/foundation/Error.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

inline constexpr const char* SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
// Domain of the SOAP layer's own failures (an unwritable value, no network, an unreachable host).
inline constexpr const char* SoapErrorDomain = "SoapErrorDomain";

class SoapEnvelope {
public:
    // A parameter without a value is written as an empty element with xsi:nil="true".
    using Parameter = std::pair<std::string, std::optional<std::string>>;

    // The whole envelope as UTF-8 text. Values are element text: "&", "<" and ">" are escaped,
    // quotation marks and apostrophes stand; a value holding a character XML does not allow
    // (controls other than tab and line breaks, broken UTF-8) is refused.
    static std::expected<std::string, foundation::Error> write(std::string_view ns, std::string_view operation,
                                                               const std::vector<Parameter>& parameters);
    // The value as element text, or nullopt when XML cannot hold it.
    static std::optional<std::string> escapedText(std::string_view value);
};

} // namespace services
