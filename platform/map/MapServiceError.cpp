/*
 * Builds the errors for bad map service replies: a fixed sentence chosen by code, with the
 * caller's detail in brackets, as in "The map service's reply is malformed (fullExtent)".
 */
#include "platform/map/MapServiceError.h"

#include <string>

namespace map {

foundation::Error makeMapServiceError(MapServiceErrorCode code, std::string_view detail)
{
    const char* what = "";
    // No default case: a value outside the enum leaves the sentence empty.
    switch (code) {
    case MapServiceErrorCode::BadStatus: what = "The map service refused the request"; break;
    case MapServiceErrorCode::NotJSON: what = "The map service's reply is not JSON"; break;
    case MapServiceErrorCode::ServiceError: what = "The map service reported an error"; break;
    case MapServiceErrorCode::Malformed: what = "The map service's reply is malformed"; break;
    case MapServiceErrorCode::BadImage: what = "The map service's picture cannot be used"; break;
    }
    std::string description = what;
    if (!detail.empty())
        description += " (" + std::string(detail) + ")";
    return {MapServiceErrorDomain, long(code), std::move(description)};
}

} // namespace map
