/*
 * Turns a failure code into an Error of URLErrorDomain that carries the code as a number and a
 * sentence for people. makeURLError takes the fixed sentence from describe and adds the caller's
 * detail.
 */
#include "platform/foundation/URLError.h"

#include <string>

namespace foundation {

namespace {

const char* describe(URLErrorCode code)
{
    switch (code) {
    case URLErrorCode::Cancelled: return "The request was cancelled.";
    case URLErrorCode::BadURL: return "The URL is not valid.";
    case URLErrorCode::UnsupportedURL: return "The URL's scheme is not supported.";
    case URLErrorCode::TimedOut: return "The request timed out.";
    case URLErrorCode::CannotFindHost: return "The server's host name could not be found.";
    case URLErrorCode::CannotConnectToHost: return "Could not connect to the server.";
    case URLErrorCode::NetworkConnectionLost: return "The network connection was lost.";
    case URLErrorCode::NotConnectedToInternet: return "No network connection is available.";
    case URLErrorCode::SecureConnectionFailed: return "A secure connection to the server could not be made.";
    case URLErrorCode::TooManyRedirects: return "The server redirected too many times.";
    case URLErrorCode::UserAuthenticationRequired: return "The server refused the login.";
    case URLErrorCode::BadServerResponse: return "The server's reply could not be read.";
    case URLErrorCode::ResponseTooLarge: return "The server's reply is larger than the request accepts.";
    // Unknown leaves the switch and shares the last text with a number that has no enumerator.
    // With no default label, a compiler can warn about a code added without a text.
    case URLErrorCode::Unknown: break;
    }
    return "The request failed.";
}

} // namespace

Error makeURLError(URLErrorCode code, std::string_view detail)
{
    std::string text = describe(code);
    // CannotConnectToHost with "Connection refused" gives "Could not connect to the server.
    // (Connection refused)"; an empty detail adds no parentheses.
    if (!detail.empty()) {
        text += " (";
        text += detail;
        text += ")";
    }
    return Error{URLErrorDomain, static_cast<long>(code), std::move(text)};
}

} // namespace foundation
