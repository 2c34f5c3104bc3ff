/*
 * Builds the SOAP requests of the two price services, starts them and keeps track of those under
 * way. Both authorizeWithQualification overloads only arrange an operation's parameters; send
 * wraps them in an envelope, ties the new request to the shared handler and records it. The record
 * holds weak pointers, so it keeps no request alive; the destructor cancels through it and
 * openRequestCount counts through it. The static functions read the configuration afresh on each
 * call.
 */
#include "transport/ProxyService.h"

#include "core/FeedConfiguration.h"
#include "platform/services/SoapDate.h"
#include "platform/services/SoapEnvelope.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* ServicePath = "/arsys/services/ARService";
constexpr const char* TextType = "string";

std::string endpoint(std::string_view webService)
{
    // ServicePath brings its own leading slash, so a host ending in "//" loses both of its own.
    // With no host configured the address is empty rather than a bare path.
    std::string host = FeedConfiguration::value("ParkingServiceHost");
    while (host.ends_with('/'))
        host.pop_back();
    if (host.empty())
        return {};
    return host + ServicePath + "?server=epn17&webService=" + std::string(webService);
}

foundation::TimeZone homeZone()
{
    std::string identifier = FeedConfiguration::value("HomeTimeZone");
    return foundation::TimeZone::named(identifier.empty() ? "Europe/Oslo" : identifier);
}

} // namespace

ProxyService::ProxyService(std::string serviceUrl, std::string username, std::string password, ProxyDelegate* delegate)
    : ProxyService(std::move(serviceUrl), PriceListNamespace, std::move(username), std::move(password), delegate)
{
}

ProxyService::ProxyService(std::string serviceUrl, std::string ns, std::string username, std::string password,
                           ProxyDelegate* delegate)
    : m_serviceUrl(std::move(serviceUrl))
    , m_namespace(std::move(ns))
    , m_username(std::move(username))
    , m_password(std::move(password))
    , m_handler(std::make_shared<ProxyHandler>(delegate))
    , m_timeZone(homeZone())
{
}

ProxyService::~ProxyService()
{
    // The delegate goes first: requests share this handler, so an outcome raised while they are
    // being cancelled finds nobody to call.
    m_handler->setDelegate(nullptr);
    for (const auto& weak : m_requests) {
        if (auto request = weak.lock())
            request->cancel();
    }
}

std::shared_ptr<SoapRequest> ProxyService::authorizeWithQualification(const std::string& facility, int startRecord,
                                                                      int maxLimit)
{
    // The SOAP action here is the namespace plus "/GetList", while the calculator sends its bare
    // namespace. Facility 0007001 makes the qualification 'Facility No' = "0007001", with the
    // quotes as part of the text.
    return send("GetList", m_namespace + "/GetList",
                {{"userName", m_username},
                 {"password", m_password},
                 {"Qualification", "'Facility No' = \"" + facility + "\""},
                 {"startRecord", std::to_string(startRecord)},
                 {"maxLimit", std::to_string(maxLimit)}});
}

// The dates become text during this call, in the zone held at that moment, so setTimeZone affects
// only later requests.
std::shared_ptr<SoapRequest> ProxyService::authorizeWithQualification(const std::string& facility,
                                                                      const std::string& parkingZone,
                                                                      foundation::Date start, foundation::Date end,
                                                                      const std::string& filter)
{
    // The end date stands before the start date: the service's own order.
    return send("Service", m_namespace,
                {{"Facility_No", facility},
                 {"P-Hus_No", parkingZone},
                 {"Til_dato", services::SoapDate::string(end, m_timeZone)},
                 {"Fra_dato", services::SoapDate::string(start, m_timeZone)},
                 {"zTmpFyrFilter", filter},
                 {"GatePrice", "Yes"}});
}

std::shared_ptr<SoapRequest> ProxyService::send(
    const std::string& operation, const std::string& soapAction,
    const std::vector<std::pair<std::string, std::optional<std::string>>>& parameters)
{
    // Entries of requests that no longer exist are dropped before each new one, which keeps the
    // list from growing with every call.
    std::erase_if(m_requests, [](const auto& weak) { return weak.expired(); });
    auto envelope = services::SoapEnvelope::write(m_namespace, operation, parameters);
    // The request is created even when the envelope could not be written, with an empty body, so
    // the caller gets an object either way and the error goes to refuse instead of being sent.
    auto request = SoapRequest::create(m_handler, &ProxyHandler::authorized, *this, soapAction,
                                       envelope ? *envelope : std::string(), TextType);
    m_requests.push_back(request);
    if (envelope)
        request->send();
    else
        request->refuse(envelope.error());
    return request;
}

std::size_t ProxyService::openRequestCount() const
{
    // An entry whose request is already gone counts as closed.
    return std::size_t(std::ranges::count_if(m_requests, [](const auto& weak) {
        auto request = weak.lock();
        return request && request->isOpen();
    }));
}

std::string ProxyService::priceListURL()
{
    return endpoint("OB:PL:PriceList");
}

std::string ProxyService::calculatorURL()
{
    return endpoint("OB:KA:Kalkulator");
}

std::string ProxyService::userName()
{
    std::string code = FeedConfiguration::homeAirportCode();
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold.
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return code;
}

std::string ProxyService::password()
{
    return FeedConfiguration::value("ParkingServicePassword");
}
