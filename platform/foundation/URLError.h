#pragma once
// The URL loading layer's own failures: codes of the domain URLErrorDomain (Error.h) and their
// readable texts. Any thread.

#include "platform/foundation/Error.h"

#include <string_view>

namespace foundation {

enum class URLErrorCode : long {
    Unknown = 1,
    Cancelled,
    BadURL,
    UnsupportedURL,
    TimedOut,
    CannotFindHost,
    CannotConnectToHost,
    NetworkConnectionLost,
    NotConnectedToInternet,
    SecureConnectionFailed,
    TooManyRedirects,
    UserAuthenticationRequired, // the server refused the credential it asked for
    BadServerResponse,
    ResponseTooLarge, // the reply body passed the request's maximumResponseSize
};

// An error of URLErrorDomain with the code's readable text, followed by `detail` in parentheses
// when given (the transport's own words, e.g. "Connection refused"). Never pass a credential.
Error makeURLError(URLErrorCode code, std::string_view detail = {});

} // namespace foundation
