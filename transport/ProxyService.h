#pragma once
// The client of the parking operator's two SOAP price services: the price list (GetList) and
// the price calculator (Service). Each call sends one SoapRequest whose outcome reaches the
// delegate later on the main thread. Main thread only; owned by its screen. When the service
// ends, its handler loses the delegate and its running requests are cancelled, so nothing more
// is heard.

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "transport/ProxyDelegate.h"
#include "transport/ProxyHandler.h"
#include "transport/SoapRequest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ProxyService {
public:
    static constexpr const char* PriceListNamespace = "urn:OB:PL:PriceList";
    static constexpr const char* CalculatorNamespace = "urn:OB:KA:Kalkulator";

    // The price list service.
    ProxyService(std::string serviceUrl, std::string username, std::string password, ProxyDelegate* delegate);
    // A service of another namespace (the calculator: CalculatorNamespace).
    ProxyService(std::string serviceUrl, std::string ns, std::string username, std::string password,
                 ProxyDelegate* delegate);
    ~ProxyService();
    ProxyService(const ProxyService&) = delete;
    ProxyService& operator=(const ProxyService&) = delete;

    // One price list request of the facility's zones (operation GetList).
    std::shared_ptr<SoapRequest> authorizeWithQualification(const std::string& facility, int startRecord, int maxLimit);
    // One calculator request pricing the stay from `start` to `end` in one car park (operation Service).
    std::shared_ptr<SoapRequest> authorizeWithQualification(const std::string& facility, const std::string& parkingZone,
                                                            foundation::Date start, foundation::Date end,
                                                            const std::string& filter);

    // The configured endpoints and credential (Info.plist QXAConfiguration).
    static std::string priceListURL();
    static std::string calculatorURL();
    // The home airport code in capitals.
    static std::string userName();
    static std::string password();

    // Requests sent through this service whose outcome is still to come.
    std::size_t openRequestCount() const;

    const std::string& serviceUrl() const { return m_serviceUrl; }
    const std::string& ns() const { return m_namespace; }
    const std::string& username() const { return m_username; }
    // The instance's password (password() is the configured one).
    const std::string& servicePassword() const { return m_password; }
    bool logging() const { return m_logging; }
    void setLogging(bool logging) { m_logging = logging; }
    const std::map<std::string, std::string>& headers() const { return m_headers; }
    const std::shared_ptr<ProxyHandler>& handler() const { return m_handler; }
    std::shared_ptr<ProxyHandler> defaultHandler() const { return nullptr; }
    // The zone dates are written in; the configured home zone unless set.
    const foundation::TimeZone& timeZone() const { return m_timeZone; }
    void setTimeZone(foundation::TimeZone zone) { m_timeZone = std::move(zone); }

private:
    std::shared_ptr<SoapRequest> send(const std::string& operation, const std::string& soapAction,
                                      const std::vector<std::pair<std::string, std::optional<std::string>>>& parameters);

    std::string m_serviceUrl;
    std::string m_namespace;
    std::string m_username;
    std::string m_password;
    std::map<std::string, std::string> m_headers;
    bool m_logging = true;
    std::shared_ptr<ProxyHandler> m_handler;
    foundation::TimeZone m_timeZone;
    std::vector<std::weak_ptr<SoapRequest>> m_requests;
};
