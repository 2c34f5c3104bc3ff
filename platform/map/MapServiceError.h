#pragma once
// Failures of the map services' replies (the URL loading's own failures keep URLErrorDomain).
// Any thread.

#include "platform/foundation/Error.h"

#include <string_view>

namespace map {

inline constexpr const char* MapServiceErrorDomain = "MapServiceErrorDomain";

enum class MapServiceErrorCode : long {
    BadStatus = 1, // a reply whose status is not 2xx (the status is in the description)
    NotJSON,       // a body that is no JSON object
    ServiceError,  // the service answered with its own error object
    Malformed,     // a member missing or of the wrong type
    BadImage,      // a picture that cannot be decoded, or larger than the pixel cap
};

foundation::Error makeMapServiceError(MapServiceErrorCode code, std::string_view detail);

} // namespace map
