/*
 * Turns one posted SOAP envelope into a single outcome: rows, a fault or an error. A request comes
 * from create() and is started once by send() or refuse(), both of which take a keep-alive hold on
 * it. The connection's callbacks gather status and bytes, readReply sorts them once the transfer
 * finishes, and deliver, handleError or handleFault passes the outcome on. These three share
 * m_ended with cancel(): whichever sets it first ends the request, and the others then return
 * without effect. The flag is set before the handler is called, and the hold is dropped after.
 */
#include "transport/SoapRequest.h"

#include "platform/foundation/KeepAlive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLCredential.h"
#include "platform/foundation/URLError.h"
#include "platform/services/SoapEnvelope.h"
#include "platform/services/SoapReply.h"
#include "transport/ProxyService.h"

namespace {

using foundation::Error;

Error networkNotAvailable()
{
    return Error{services::SoapErrorDomain, 400, "The network is not available"};
}

Error hostNotAvailable()
{
    return Error{services::SoapErrorDomain, 410, "The host is not available"};
}

Error noConnection()
{
    return Error{SoapRequest::ErrorDomain, 404, "Could not create connection"};
}

Error notAuthenticated()
{
    return Error{SoapRequest::ErrorDomain, 403, "Could not authenticate this request"};
}

// The transfer's failures in the terms of the request: a host that cannot be found or reached
// is the runtime's 410, a refused login 403, a request that could not be set up 404.
Error requestError(const Error& error)
{
    // A code has meaning only within its domain, so the cast below is for URL errors alone; an
    // error of another domain passes through as it came.
    if (error.domain != foundation::URLErrorDomain)
        return error;
    switch (static_cast<foundation::URLErrorCode>(error.code)) {
    case foundation::URLErrorCode::CannotFindHost:
    case foundation::URLErrorCode::CannotConnectToHost: return hostNotAvailable();
    case foundation::URLErrorCode::UserAuthenticationRequired: return notAuthenticated();
    case foundation::URLErrorCode::BadURL:
    case foundation::URLErrorCode::UnsupportedURL: return noConnection();
    // The same 400 that send() reports when it finds no network, so a handler sees one error
    // whether the network was missing beforehand or lost during the transfer.
    case foundation::URLErrorCode::NotConnectedToInternet: return networkNotAvailable();
    default: return error;
    }
}

bool isSuccessStatus(long status)
{
    // 200 and 299 pass; 302 fails, and so does 0, which m_status holds until a response arrives.
    return status >= 200 && status < 300;
}

// The reply element's fields as rows: a list ("getListValues" children) gives one row per entry
// that has fields; a record gives one single-field row per field, in document order. Every field
// is a value, read without the indentation around it.
std::vector<ProxyRow> rowsOf(const xml::Node& body)
{
    std::vector<ProxyRow> rows;
    // Text between the tags, such as line breaks, would otherwise be taken for entries or fields.
    auto elements = [](const xml::Node& node) {
        std::vector<xml::Node> found;
        for (const xml::Node& child : node.children()) {
            if (child.isElement())
                found.push_back(child);
        }
        return found;
    };
    auto replies = elements(body);
    // An empty Body is a success without rows, not an error.
    if (replies.empty())
        return rows;
    auto fields = elements(replies.front());
    // The first field decides for all: if it is a getListValues, its siblings are read as entries
    // whatever their names. Two entries of zone and price give two rows of two fields, while one
    // record of zone and price gives two rows of one field.
    if (!fields.empty() && fields.front().name() == "getListValues") {
        for (const xml::Node& entry : fields) {
            ProxyRow row;
            for (const xml::Node& field : elements(entry))
                row.emplace_back(std::string(field.name()), field.trimmedText());
            if (!row.empty())
                rows.push_back(std::move(row));
        }
        return rows;
    }
    for (const xml::Node& field : fields)
        rows.push_back({{std::string(field.name()), field.trimmedText()}});
    return rows;
}

Error statusError(long status)
{
    // The HTTP status becomes the code: 503 gives code 503. A server's own 404 thus has the same
    // domain and code as noConnection() and differs in its text.
    return Error{SoapRequest::ErrorDomain, status, "The server answered with status " + std::to_string(status)};
}

} // namespace

SoapRequest::SoapRequest(std::shared_ptr<ProxyHandler> handler, SoapAction action, std::string urlString,
                         std::string soapAction, std::string postData, std::string deserializeTo)
    : m_url(std::move(urlString))
    , m_soapAction(std::move(soapAction))
    , m_postData(std::move(postData))
    , m_handler(std::move(handler))
    , m_action(action)
    , m_deserializeTo(std::move(deserializeTo))
{
}

SoapRequest::~SoapRequest() = default;

std::shared_ptr<SoapRequest> SoapRequest::create(std::shared_ptr<ProxyHandler> handler, SoapAction action,
                                                 const ProxyService& service, std::string soapAction,
                                                 std::string postData, std::string deserializeTo)
{
    // The service is read once, here; a later change to its URL or login does not reach a request
    // already made.
    auto request = create(std::move(handler), action, service.serviceUrl(), std::move(soapAction), std::move(postData),
                          std::move(deserializeTo));
    request->setCredential(service.username(), service.servicePassword());
    request->setLogging(service.logging());
    request->setDefaultHandler(service.defaultHandler());
    return request;
}

std::shared_ptr<SoapRequest> SoapRequest::create(std::shared_ptr<ProxyHandler> handler, SoapAction action,
                                                 std::string urlString, std::string soapAction, std::string postData,
                                                 std::string deserializeTo)
{
    // Shared ownership is required: send(), refuse() and the outcome methods call
    // shared_from_this(), which throws on an object no shared_ptr owns.
    return std::make_shared<SoapRequest>(std::move(handler), action, std::move(urlString), std::move(soapAction),
                                         std::move(postData), std::move(deserializeTo));
}

std::shared_ptr<SoapRequest> SoapRequest::create(std::shared_ptr<ProxyHandler> handler, std::string urlString,
                                                 std::string soapAction, std::string postData,
                                                 std::string deserializeTo)
{
    // Without an action, errors and faults go to the handler's onerror and onfault, and rows end
    // the request with no call.
    return create(std::move(handler), nullptr, std::move(urlString), std::move(soapAction), std::move(postData),
                  std::move(deserializeTo));
}

void SoapRequest::setCredential(std::string username, std::string password)
{
    // Both are read when send() builds its request, so a change after that does not affect the
    // transfer under way.
    m_username = std::move(username);
    m_password = std::move(password);
}

void SoapRequest::send()
{
    // A second send() does nothing, nor does one after refuse() or cancel().
    if (m_started || m_ended)
        return;
    m_started = true;
    if (!m_handler)
        m_handler = std::make_shared<ProxyHandler>(nullptr);
    // Held before the network check, because failLater keeps just a weak pointer: a caller that
    // drops an offline request would otherwise lose its failure.
    foundation::KeepAlive::hold(this, shared_from_this());
    // One outcome per request: offline, nothing is sent and the one failure says so.
    if (!foundation::Reachability::isInternetReachable())
        return failLater(networkNotAvailable());

    foundation::URLRequest request(m_url);
    request.setHTTPMethod("POST");
    request.setHeader("SOAPAction", m_soapAction);
    request.setHeader("Content-Type", "text/xml; charset=utf-8");
    request.setHTTPBody(foundation::Bytes(m_postData.begin(), m_postData.end()));
    request.setRedirectPolicy(foundation::RedirectPolicy::Refuse);
    // Either part is enough: a user name with an empty password is still sent as a credential.
    if (!m_username.empty() || !m_password.empty())
        request.setCredential(foundation::URLCredential::forURL(m_url, m_username, m_password));
    m_conn = foundation::URLConnection::connectionWithRequest(std::move(request), this);
}

void SoapRequest::refuse(Error error)
{
    if (m_started || m_ended)
        return;
    // Counts as started though nothing is sent, so isOpen() stays true until the failure is
    // reported and a later send() is turned away.
    m_started = true;
    foundation::KeepAlive::hold(this, shared_from_this());
    failLater(std::move(error));
}

void SoapRequest::failLater(Error error)
{
    // The queued call does not own the request; the keep-alive hold does. If cancel() comes first,
    // the lock fails or handleError finds m_ended set, and nothing is reported either way.
    std::weak_ptr<SoapRequest> weak = weak_from_this();
    foundation::dispatchMain([weak, error = std::move(error)] {
        if (auto self = weak.lock())
            self->handleError(error);
    });
}

bool SoapRequest::cancel()
{
    // Open also while its failure waits on the run loop (offline, refused): that outcome is
    // stopped here too, so the caller counts the request off now.
    const bool wasOpen = isOpen();
    // After an outcome or an earlier cancel there is nothing left to stop, and the hold is already
    // released or on its way out.
    if (m_ended)
        return false;
    // Set even when the request was not started, which keeps a later send() from starting it.
    // wasOpen is read earlier because isOpen() turns false here.
    m_ended = true;
    endConnection();
    // Let go on a later turn: the caller may be inside one of this request's own calls.
    if (m_started)
        foundation::dispatchMain([self = foundation::KeepAlive::release(this)] {});
    return wasOpen;
}

void SoapRequest::endConnection()
{
    // The connection may be the one calling us: it allows being destroyed from its own calls.
    if (m_conn) {
        m_conn->cancel();
        m_conn.reset();
    }
    m_receivedData.clear();
}

void SoapRequest::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    // A further response replaces the earlier one: its status counts and the bytes gathered so far
    // are dropped.
    m_status = response.statusCode();
    m_receivedData.clear();
}

void SoapRequest::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    m_receivedData.insert(m_receivedData.end(), data.begin(), data.end());
}

void SoapRequest::didFinishLoading(foundation::URLConnection&)
{
    // Reading works on a local copy, because ending the request clears m_receivedData before the
    // handler sees the result.
    std::string body(m_receivedData.begin(), m_receivedData.end());
    SoapResult result = readReply(body, m_status);
    // A request with an action gets its fault through deliver() as one kind of result; without
    // one, it goes to onfault.
    if (const auto* fault = std::get_if<services::SoapFault>(&result); fault && !m_action)
        return handleFault(*fault);
    if (const auto* error = std::get_if<Error>(&result))
        return handleError(*error);
    deliver(result);
}

void SoapRequest::didFailWithError(foundation::URLConnection&, const Error& error)
{
    m_receivedData.clear();
    // The mapped error is a separate object, so it stays valid when ending the request destroys
    // the connection that reported the original.
    handleError(requestError(error));
}

void SoapRequest::handleError(const Error& error)
{
    if (m_ended)
        return;
    if (m_logging) {
        foundation::logError("SoapRequest::handleError", "Error: " + error.localizedDescription);
    }
    if (!m_action) {
        // The handler may drop its reference to the request during the call; this one keeps the
        // members below valid until the hold is released.
        auto self = shared_from_this();
        // Set before the handler runs, so a cancel() made from inside onerror returns false and no
        // second outcome can follow.
        m_ended = true;
        endConnection();
        if (m_handler)
            m_handler->onerror(error);
        else if (m_defaultHandler)
            m_defaultHandler->onerror(error);
        foundation::KeepAlive::release(this);
        return;
    }
    deliver(error);
}

void SoapRequest::handleFault(const services::SoapFault& fault)
{
    if (m_ended)
        return;
    auto self = shared_from_this();
    m_ended = true;
    endConnection();
    if (m_logging)
        foundation::logLine("Fault: " + fault.description());
    if (m_handler)
        m_handler->onfault(fault);
    else if (m_defaultHandler)
        m_defaultHandler->onfault(fault);
    foundation::KeepAlive::release(this);
}

void SoapRequest::deliver(const SoapResult& result)
{
    if (m_ended)
        return;
    // The last owner may be the keep-alive hold: stay alive until the delivery is done.
    auto self = shared_from_this();
    m_ended = true;
    endConnection();
    ProxyHandler* receiver = m_handler ? m_handler.get() : m_defaultHandler.get();
    // Rows that arrive without an action end here unreported; the request is still closed and
    // released.
    if (receiver && m_action)
        (receiver->*m_action)(result);
    foundation::KeepAlive::release(this);
}

SoapResult SoapRequest::readReply(std::string_view body, long status)
{
    auto reply = services::SoapReply::parse(body);
    // An unreadable body matters less than a bad status: text that is not XML gives error 502 when
    // it came with a 502, and the parser's own error when it came with a 200.
    if (!reply)
        return isSuccessStatus(status) ? reply.error() : statusError(status);
    // Looked for before the status is judged, since SOAP 1.1 sends faults with HTTP 500 and the
    // status error would hide the fault's details.
    if (auto fault = reply->fault())
        return *fault;
    if (!isSuccessStatus(status))
        return statusError(status);
    auto soapBody = reply->body();
    if (!soapBody)
        return Error{ErrorDomain, 500, "The reply holds no SOAP Body"};
    return rowsOf(*soapBody);
}
