/*
 * Carries out one HTTP exchange through a libcurl easy handle and reports it to a Sink. The
 * constructor configures the handle from the request or records a setup error; then either perform
 * runs it here, or another driver runs the handle and passes the result code to finish. Meanwhile
 * libcurl calls back with header lines and body pieces. The sink gets the response once, before
 * any body, and finish turns the outcome into an optional Error. The handle holds pointers into
 * this object, so the object must stay at its address while the handle is in use.
 */
#include "platform/foundation/URLTransfer.h"

#include "platform/foundation/URLError.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>

namespace foundation {

namespace {

// A line break inside a header field or the method would end the line early and turn the rest into
// further request lines.
bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view trimmed(std::string_view text)
{
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Groups libcurl's many codes into the few that callers tell apart. The size limit has no case
// here because finish deals with it before calling this.
URLErrorCode codeFor(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: return URLErrorCode::UnsupportedURL;
    case CURLE_URL_MALFORMAT: return URLErrorCode::BadURL;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return URLErrorCode::CannotFindHost;
    case CURLE_COULDNT_CONNECT: return URLErrorCode::CannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT: return URLErrorCode::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS: return URLErrorCode::TooManyRedirects;
    case CURLE_ABORTED_BY_CALLBACK: return URLErrorCode::Cancelled;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return URLErrorCode::SecureConnectionFailed;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return URLErrorCode::NetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return URLErrorCode::BadServerResponse;
    default: return URLErrorCode::Unknown;
    }
}

} // namespace

void URLTransfer::initializeLibrary()
{
    // Transfers are created on several threads; call_once lets one run the global setup while the
    // others wait for it to complete.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

URLTransfer::URLTransfer(const URLRequest& request, Sink& sink)
    : m_sink(sink)
{
    initializeLibrary();
    setUp(request);
}

URLTransfer::~URLTransfer()
{
    // The handle goes first, since it still refers to the header list. It is null when setup
    // failed early, and freeing a null list does nothing.
    if (m_handle)
        curl_easy_cleanup(m_handle);
    curl_slist_free_all(m_headerList);
}

void URLTransfer::setUp(const URLRequest& request)
{
    // These checks come before the handle exists, so after any setup error m_handle may be null.
    // perform and finish therefore test m_setupError before they touch it.
    if (request.url().empty()) {
        m_setupError = makeURLError(URLErrorCode::BadURL, "no URL");
        return;
    }
    if (request.httpMethod().empty() || hasLineBreak(request.httpMethod())
        || std::ranges::any_of(request.headers(), [](const auto& field) {
               return field.first.empty() || hasLineBreak(field.first) || hasLineBreak(field.second);
           })) {
        m_setupError = makeURLError(URLErrorCode::BadURL, "a header field or the method is not valid");
        return;
    }
    m_handle = curl_easy_init();
    if (!m_handle) {
        m_setupError = makeURLError(URLErrorCode::Unknown, "no transfer handle");
        return;
    }

    curl_easy_setopt(m_handle, CURLOPT_URL, request.url().c_str());
    // Another scheme ends in CURLE_UNSUPPORTED_PROTOCOL, which codeFor reports as UnsupportedURL.
    // The next option holds redirect targets to the same two.
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, request.redirectPolicy() == RedirectPolicy::Follow ? 1L : 0L);
    // A 17th redirect fails the load as TooManyRedirects.
    curl_easy_setopt(m_handle, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which would not work in a program with
    // several threads.
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_errorText);
    // libcurl waits forever by default; the platform gives up after the request's time-out.
    auto timeoutMs = static_cast<long>(std::max(1.0, std::ceil(request.timeoutInterval() * 1000)));
    // 1.5 seconds become 1500 ms, and 0.0004 seconds round up to 1 ms. The floor of 1 matters
    // because libcurl takes 0 as no time-out at all.
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    // An announced length over the limit fails before any body arrives; bodyCallback counts the rest.
    m_maximumResponseSize = request.maximumResponseSize();
    curl_easy_setopt(m_handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maximumResponseSize));

    const auto& method = request.httpMethod();
    // libcurl does not copy what CURLOPT_POSTFIELDS points to, so the bytes are kept in a member
    // for as long as the handle may send them.
    m_body = request.httpBody();
    if (method == "GET") {
        curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(m_handle, CURLOPT_NOBODY, 1L);
    } else {
        if (method == "POST")
            curl_easy_setopt(m_handle, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(m_handle, CURLOPT_CUSTOMREQUEST, method.c_str());
        // A POST states a body even when it has none; other methods do so only when there are
        // bytes. The size is given explicitly because the body may contain zero bytes.
        if (method == "POST" || !m_body.empty()) {
            curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
            // An empty body's data() may be null, and with a null pointer libcurl would ask its
            // read callback for the body instead.
            const char* body = m_body.empty() ? "" : reinterpret_cast<const char*>(m_body.data());
            curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, body);
        }
    }

    // A field without a value is written "Name;", libcurl's form for sending it empty; "Name:"
    // would remove the field. curl_slist_append copies the text, so the temporary string may go.
    for (const auto& [name, value] : request.headers())
        m_headerList = curl_slist_append(m_headerList, (value.empty() ? name + ";" : name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before a body.
    m_headerList = curl_slist_append(m_headerList, "Expect:");
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headerList);

    // The credential goes only to its own server, and only after that server asked for it:
    // BASIC|ONLY makes libcurl probe without credentials first, and libcurl drops credentials
    // when a redirect leads to another host or port.
    const auto& credential = request.credential();
    if (credential && credential->appliesTo(request.url())) {
        // Remembered so that deliverResponse can tell a refused login from a 401 to a request that
        // offered none.
        m_offeredCredential = credential;
        curl_easy_setopt(m_handle, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_ONLY);
        curl_easy_setopt(m_handle, CURLOPT_USERNAME, credential->user().c_str());
        curl_easy_setopt(m_handle, CURLOPT_PASSWORD, credential->password().c_str());
    }

    curl_easy_setopt(m_handle, CURLOPT_HEADERFUNCTION, &URLTransfer::headerCallback);
    curl_easy_setopt(m_handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &URLTransfer::bodyCallback);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, this);
}

std::optional<Error> URLTransfer::perform(const std::function<bool()>& isCancelled)
{
    if (m_setupError)
        return m_setupError;
    if (isCancelled) {
        curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, &URLTransfer::progressCallback);
        // The handle keeps only the address of the caller's function, which stays valid because
        // curl_easy_perform blocks until the transfer ends.
        curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, &isCancelled);
        // Progress calls are off by default; without this line isCancelled would never be asked.
        curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
    }
    return finish(curl_easy_perform(m_handle));
}

int URLTransfer::progressCallback(void* isCancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which codeFor turns into
    // Cancelled.
    return (*static_cast<const std::function<bool()>*>(isCancelled))() ? 1 : 0;
}

std::optional<Error> URLTransfer::finish(CURLcode code)
{
    if (m_setupError)
        return m_setupError;
    // Comes before the general case: when bodyCallback stops the transfer, libcurl reports only a
    // write error, which codeFor would call Unknown.
    if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return makeURLError(URLErrorCode::ResponseTooLarge,
                            "more than " + std::to_string(m_maximumResponseSize) + " bytes");
    // The handle's own message is more precise, but libcurl may leave it empty; the generic text
    // for the code then stands in.
    if (code != CURLE_OK)
        return makeURLError(codeFor(code), m_errorText[0] ? std::string_view(m_errorText) : curl_easy_strerror(code));
    // A reply without a body, such as one to HEAD, never reached bodyCallback, so its response is
    // handed over here. For other replies this call does nothing.
    deliverResponse();
    if (m_loginRefused)
        return makeURLError(URLErrorCode::UserAuthenticationRequired, "status 401");
    return std::nullopt;
}

void URLTransfer::deliverResponse()
{
    // Called for every body piece and again from finish; the flag lets the first call decide and
    // keeps the sink from hearing the response twice.
    if (m_responseDelivered)
        return;
    m_responseDelivered = true;
    const char* effective = nullptr;
    curl_easy_getinfo(m_handle, CURLINFO_EFFECTIVE_URL, &effective);
    std::string effectiveURL = effective ? effective : "";
    // A 401 from the server the credential was offered to is a refused login, not a reply.
    if (m_statusCode == 401 && m_offeredCredential && m_offeredCredential->appliesTo(effectiveURL)) {
        m_loginRefused = true;
        return;
    }
    m_sink.didReceiveResponse(URLResponse(std::move(effectiveURL), m_statusCode, m_responseHeaders));
}

void URLTransfer::onHeaderLine(std::string_view line)
{
    // Every reply in a chain (1xx, redirect, challenge, final) starts with its status line.
    if (line.starts_with("HTTP/")) {
        // Drops the fields of the previous reply in the chain, so that the sink sees only those of
        // the last one.
        m_responseHeaders.clear();
        auto blank = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the blank is at index 8, and the three characters from index
        // 9 give 404. A line without a blank gives 0.
        m_statusCode = blank == std::string_view::npos ? 0 : std::atol(std::string(line.substr(blank + 1, 3)).c_str());
        return;
    }
    // Skips the empty line that closes the header block, and a line with no name before its colon.
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return;
    m_responseHeaders.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
}

std::size_t URLTransfer::headerCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    static_cast<URLTransfer*>(self)->onHeaderLine(std::string_view(data, size * count));
    return size * count;
}

std::size_t URLTransfer::bodyCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* transfer = static_cast<URLTransfer*>(self);
    std::size_t length = size * count;
    // Subtracting avoids the overflow that adding the sizes could cause, and the check keeps the
    // received size within the limit. With a limit of 100 and 90 received, a piece of 10 passes
    // and one of 11 ends the load.
    if (length > transfer->m_maximumResponseSize - transfer->m_receivedSize) {
        transfer->m_tooLarge = true;
        return 0; // less than given: libcurl ends the transfer
    }
    transfer->m_receivedSize += length;
    transfer->deliverResponse();
    // The body of a refused login is swallowed but still counted as taken, so the transfer can end
    // normally and finish can report the refusal.
    if (!transfer->m_loginRefused)
        transfer->m_sink.didReceiveData(reinterpret_cast<const std::uint8_t*>(data), size * count);
    return size * count;
}

} // namespace foundation
