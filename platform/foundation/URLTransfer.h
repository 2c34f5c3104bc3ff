#pragma once
// One HTTP exchange on a libcurl easy handle, set up from a URLRequest: method, header fields,
// body, time-out, TLS verification, http and https only, redirects followed (unless the request
// refuses them), and the request's credential offered only to its own server in answer to a
// Basic challenge. Shared by URLLoader (driven on the calling thread) and URLConnection (driven by
// URLTransferThread); one thread at a time.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"
#include "platform/foundation/WorkInProgress.h"

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

class URLTransfer {
public:
    // Receives the final reply as it arrives, on the thread driving the transfer. Replies that
    // are followed (redirects, a challenge answered) never reach it.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void didReceiveResponse(const URLResponse& response) = 0;
        virtual void didReceiveData(const std::uint8_t* data, std::size_t size) = 0;
    };

    URLTransfer(const URLRequest& request, Sink& sink);
    // libcurl's process-wide set-up, once; every user of libcurl calls it first.
    static void initializeLibrary();
    ~URLTransfer();
    URLTransfer(const URLTransfer&) = delete;
    URLTransfer& operator=(const URLTransfer&) = delete;

    // The request could not be turned into a transfer (no URL, a line break in a header field).
    const std::optional<Error>& setupError() const { return m_setupError; }
    CURL* handle() const { return m_handle; }

    // Runs the whole exchange on this thread; nullopt when a reply was completed. `isCancelled`,
    // when given, is asked at least once a second and ends the exchange with Cancelled.
    std::optional<Error> perform(const std::function<bool()>& isCancelled = {});
    // The outcome once libcurl reports `code` for this transfer; nullopt for a completed reply.
    std::optional<Error> finish(CURLcode code);

private:
    void setUp(const URLRequest& request);
    void deliverResponse();
    void onHeaderLine(std::string_view line);
    static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t bodyCallback(char* data, std::size_t size, std::size_t count, void* self);
    static int progressCallback(void* isCancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    Sink& m_sink;
    CURL* m_handle = nullptr;
    curl_slist* m_headerList = nullptr;
    Bytes m_body;
    std::optional<Error> m_setupError;
    std::optional<URLCredential> m_offeredCredential;
    long m_statusCode = 0;
    std::vector<std::pair<std::string, std::string>> m_responseHeaders;
    bool m_responseDelivered = false;
    std::size_t m_maximumResponseSize = URLRequest::DefaultMaximumResponseSize;
    std::size_t m_receivedSize = 0;
    bool m_tooLarge = false;
    bool m_loginRefused = false;
    char m_errorText[CURL_ERROR_SIZE] = {};
    // The app is not idle while an exchange exists, from set-up until its owner lets it go.
    WorkInProgress::Token m_inFlight{WorkKind::URLTransfer};
};

} // namespace foundation
