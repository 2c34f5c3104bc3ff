#pragma once
// One SOAP 1.1 request of a parking price service: posts its envelope, answers the service
// host's Basic challenge once, reads the reply into rows or a fault, and reports exactly one
// outcome to its handler's action. Main thread only. A sent request keeps itself alive until its
// outcome is delivered or it is cancelled, so callers may drop it; after cancel() nothing is reported.

#include "platform/foundation/Error.h"
#include "platform/foundation/URLConnection.h"
#include "platform/services/SoapFault.h"
#include "transport/ProxyHandler.h"

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProxyService;

class SoapRequest : public std::enable_shared_from_this<SoapRequest>, private foundation::URLConnectionDelegate {
public:
    // Domain of the request's own failures (404 no connection, 403 refused login).
    static constexpr const char* ErrorDomain = "SoapRequest";

    // Takes the service's URL, credential, logging flag and default handler.
    static std::shared_ptr<SoapRequest> create(std::shared_ptr<ProxyHandler> handler, SoapAction action,
                                               const ProxyService& service, std::string soapAction,
                                               std::string postData, std::string deserializeTo);
    static std::shared_ptr<SoapRequest> create(std::shared_ptr<ProxyHandler> handler, SoapAction action,
                                               std::string urlString, std::string soapAction, std::string postData,
                                               std::string deserializeTo);
    static std::shared_ptr<SoapRequest> create(std::shared_ptr<ProxyHandler> handler, std::string urlString,
                                               std::string soapAction, std::string postData,
                                               std::string deserializeTo);
    ~SoapRequest() override;

    // Starts the request. Offline, it fails once (400) later on the run loop and sends nothing.
    void send();
    // Ends the request unsent with `error`, reported later on the run loop (an envelope that
    // could not be written).
    void refuse(foundation::Error error);
    // Stops a request whose outcome is still to come (isOpen), even one that failed before it was
    // sent; true when there was one. Nothing is reported afterwards.
    bool cancel();
    // Sent and not yet ended: its one outcome is still to come.
    bool isOpen() const { return m_started && !m_ended; }

    void handleError(const foundation::Error& error);
    void handleFault(const services::SoapFault& fault);

    // The outcome of a reply body with its HTTP status: rows, or a fault or failure. A body that
    // is not XML, has no SOAP Body, or comes with a status outside 2xx without a fault fails.
    static SoapResult readReply(std::string_view body, long status);

    const std::string& url() const { return m_url; }
    const std::string& soapAction() const { return m_soapAction; }
    const std::string& postData() const { return m_postData; }
    const std::string& username() const { return m_username; }
    bool logging() const { return m_logging; }
    void setLogging(bool logging) { m_logging = logging; }
    void setCredential(std::string username, std::string password);
    void setDefaultHandler(std::shared_ptr<ProxyHandler> handler) { m_defaultHandler = std::move(handler); }
    const std::string& deserializeTo() const { return m_deserializeTo; }

    SoapRequest(std::shared_ptr<ProxyHandler> handler, SoapAction action, std::string urlString,
                std::string soapAction, std::string postData, std::string deserializeTo);

private:
    void didReceiveResponse(foundation::URLConnection& connection, const foundation::URLResponse& response) override;
    void didReceiveData(foundation::URLConnection& connection, const foundation::Bytes& data) override;
    void didFinishLoading(foundation::URLConnection& connection) override;
    void didFailWithError(foundation::URLConnection& connection, const foundation::Error& error) override;

    // Delivers the one outcome of the request and lets it go.
    void deliver(const SoapResult& result);
    // Reports `error` on a later turn of the run loop, unless cancelled by then.
    void failLater(foundation::Error error);
    void endConnection();

    std::string m_url;
    std::string m_soapAction;
    std::string m_postData;
    std::shared_ptr<ProxyHandler> m_handler;
    SoapAction m_action = nullptr;
    std::shared_ptr<ProxyHandler> m_defaultHandler;
    std::string m_username;
    std::string m_password;
    bool m_logging = false;
    std::string m_deserializeTo;
    foundation::Bytes m_receivedData;
    long m_status = 0;
    std::unique_ptr<foundation::URLConnection> m_conn;
    bool m_started = false;
    bool m_ended = false; // delivered or cancelled: nothing more is reported
};
