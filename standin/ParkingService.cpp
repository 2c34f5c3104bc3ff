/*
 * Answers SOAP posts for a parking price list and a price calculator, both computed from one fixed
 * zone table. A request passes its checks in a fixed order: query parameters, basic authorization,
 * a reply forced by a test, SOAPAction, then the body's fields. Forced faults, pages and redirects
 * therefore need valid authorization but no valid SOAP content, while the other reply kinds only
 * alter the answer to a fully valid request. Tests choose replies through setReply or the control
 * path, and the mutex guards that map alone. Prices and credentials are worked out without the
 * lock.
 */
#include "standin/ParkingService.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "standin/Server.h"
#include "standin/XmlText.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace standin {

namespace {

// One row of the tariff, in whole kroner. The calculator uses only the hour and day prices; the
// longer periods appear in the price list alone.
struct Zone {
    int number;
    const char* area;
    int hour, day, week, twoWeeks, threeWeeks;
};

// The operator's area texts: "P1 " with its blank, P5 and P7 without, as the real list has them.
constexpr Zone Zones[] = {
    {0, "P0 Økonomi", 15, 80, 400, 750, 1050},
    {1, "P1 Ekspress", 45, 260, 1450, 2700, 3900},
    {2, "P2 Langtid", 30, 150, 750, 1350, 1900},
    {3, "P3 Langtid", 30, 145, 720, 1300, 1850},
    {4, "P4 Langtid", 25, 130, 650, 1200, 1700},
    {5, "P5 Langtid Øst", 25, 125, 620, 1150, 1650},
    {6, "P6 Langtid Vest", 20, 110, 560, 1050, 1500},
    {7, "P7 Bobil og tilhenger", 20, 100, 500, 950, 1400},
    {10, "P10 Parkeringshus", 40, 210, 1150, 2100, 3000},
    {11, "P11 Parkeringshus", 35, 190, 1050, 1950, 2800},
};

constexpr const char* EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// Returns a pointer into the constant table, or null for a number without a row, such as 8 or 9.
const Zone* zoneNumbered(int number)
{
    for (const Zone& zone : Zones) {
        if (zone.number == number)
            return &zone;
    }
    return nullptr;
}

// Gives an empty string when the configuration value is no string, so callers need no separate
// check for a missing one.
std::string configured(const char* key)
{
    const foundation::Value& value = foundation::Bundle::main().infoDictionary()["QXAConfiguration"][key];
    return value.isString() ? *value.string() : std::string();
}

std::string unescaped(std::string text)
{
    // The ampersand comes last so that text is decoded once only: "&amp;lt;" becomes "&lt;" and
    // stays so, where an earlier ampersand pass would let it turn into "<".
    static constexpr std::pair<const char*, const char*> Entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : Entities) {
        // The search resumes after the character just written, so "&amp;amp;" ends as "&amp;" and
        // is not reduced again.
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), character);
    }
    return text;
}

// The text of the request envelope's element `name` (unprefixed, as the client writes it);
// nullopt when absent or nil.
std::optional<std::string> field(const std::string& envelope, const std::string& name)
{
    // Matches the bare tag only. An element with attributes, such as one marked nil, or with a
    // namespace prefix counts as absent.
    const std::string open = "<" + name + ">";
    auto start = envelope.find(open);
    if (start == std::string::npos)
        return std::nullopt;
    start += open.size();
    auto end = envelope.find("</" + name + ">", start);
    if (end == std::string::npos)
        return std::nullopt;
    return unescaped(envelope.substr(start, end - start));
}

// Seconds since 1970 of a "yyyy-MM-ddTHH:mm:ss.SSS" in the airport's own zone, as the operator
// reads the client's dates.
std::optional<double> secondsOf(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    // The zone matters for stays across a clock change: noon to noon over the spring change is 23
    // elapsed hours, not 24.
    std::string zone = configured("HomeTimeZone");
    foundation::DateFormatter form("yyyy-MM-dd'T'HH:mm:ss.SSS", foundation::TimeZone::named(zone.empty() ? "Europe/Oslo" : zone),
                                   foundation::PosixLocale);
    auto date = form.date(*text);
    if (!date)
        return std::nullopt;
    return date->timeIntervalSince1970();
}

// The prefix is both declared and used here, so body() must be given the same one or its tags are
// unbound. The content goes in as it is; callers escape their values first.
std::string envelope(const std::string& prefix, const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + prefix + ":Envelope xmlns:" + prefix + "=\"" +
           EnvelopeNamespace +
           "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
           content + "</" + prefix + ":Envelope>\n";
}

std::string body(const std::string& prefix, const std::string& content)
{
    return "  <" + prefix + ":Body>\n" + content + "  </" + prefix + ":Body>\n";
}

// Escapes the text but not the name. The ns0 prefix is declared by the response element around the
// fields, so the result is only valid inside one.
std::string element(const std::string& name, const std::string& text, const char* indent)
{
    return std::string(indent) + "<ns0:" + name + ">" + xmlEscaped(text) + "</ns0:" + name + ">\n";
}

// Laid out as the operator's server writes it: every value between line breaks.
void answerXml(httplib::Response& response, int status, const std::string& text)
{
    response.status = status;
    response.set_content(indentedXml(text), "text/xml; charset=utf-8");
}

// Faults keep the soapenv prefix even when another prefix is set for regular answers.
void answerFault(httplib::Response& response, int status, const std::string& code, const std::string& text,
                 const std::string& detail)
{
    answerXml(response, status,
              envelope("soapenv", body("soapenv", "    <soapenv:Fault>\n      <faultcode>" + xmlEscaped(code) +
                                                      "</faultcode>\n      <faultstring>" + xmlEscaped(text) +
                                                      "</faultstring>\n      <detail>" + xmlEscaped(detail) +
                                                      "</detail>\n    </soapenv:Fault>\n")));
}

// When empty, the response element is still sent, just without rows, which differs from a fault or
// a missing body.
std::string priceList(bool empty)
{
    std::string rows;
    if (!empty) {
        for (const Zone& zone : Zones) {
            rows += "      <ns0:getListValues>\n";
            rows += element("Omraade", zone.area, "        ");
            rows += element("En_time", std::to_string(zone.hour), "        ");
            rows += element("Per_dogn", std::to_string(zone.day), "        ");
            rows += element("En_uke", std::to_string(zone.week), "        ");
            rows += element("To_uker", std::to_string(zone.twoWeeks), "        ");
            rows += element("Tre_uker", std::to_string(zone.threeWeeks), "        ");
            rows += "      </ns0:getListValues>\n";
        }
    }
    return "    <ns0:GetListResponse xmlns:ns0=\"urn:OB:PL:PriceList\">\n" + rows + "    </ns0:GetListResponse>\n";
}

// A short record leaves out both the price and the currency but still names the house.
std::string calculation(const std::string& house, const std::string& price, bool shortRecord)
{
    std::string fields = element("Facility_No", "0007001", "      ") + element("P-Hus_No", house, "      ");
    if (!shortRecord)
        fields += element("SumPris", price, "      ") + element("Valuta", "NOK", "      ");
    return "    <ns0:ServiceResponse xmlns:ns0=\"urn:OB:KA:Kalkulator\">\n" + fields + "    </ns0:ServiceResponse>\n";
}

} // namespace

ParkingService::ParkingService(Server& server)
{
    server.on(Server::Method::Post, Path, [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    });
    server.on(Server::Method::Post, ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        // Parsing without exceptions turns malformed JSON into a discarded value, which is no
        // object. No reply is then found and the request ends in the 400 below.
        auto json = nlohmann::json::parse(request.body, nullptr, false);
        std::optional<Reply> reply;
        if (json.is_object() && json.contains("reply") && json["reply"].is_string())
            reply = replyNamed(json["reply"].get<std::string>());
        if (!reply || !json.contains("webService") || !json["webService"].is_string()) {
            response.status = 400;
            response.set_content(R"({"ok":false,"message":"expected \"webService\" and a known \"reply\""})",
                                 "application/json");
            return;
        }
        // The service name is stored unchecked, so a misspelt one is also reported as set.
        setReply(json["webService"].get<std::string>(), *reply);
        response.set_content(R"({"ok":true,"message":"reply set"})", "application/json");
    });
}

void ParkingService::setReply(std::string webService, Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Normal removes the entry instead of storing it, so a reply set under BothServices applies to
    // this service again.
    if (reply == Reply::Normal)
        m_replies.erase(webService);
    else
        m_replies[std::move(webService)] = reply;
}

std::optional<ParkingService::Reply> ParkingService::replyNamed(std::string_view name)
{
    // Names match exactly, including case; an unknown one gives nullopt, which the control path
    // answers with 400.
    static constexpr std::pair<std::string_view, Reply> Names[] = {
        {"normal", Reply::Normal},           {"fault", Reply::Fault},         {"faultOk", Reply::FaultOk},
        {"html500", Reply::Html500},         {"otherPrefix", Reply::OtherPrefix}, {"noBody", Reply::NoBody},
        {"emptyList", Reply::EmptyList},     {"shortRecord", Reply::ShortRecord}, {"house1108", Reply::House1108},
        {"redirect", Reply::Redirect}};
    for (const auto& [known, reply] : Names) {
        if (known == name)
            return reply;
    }
    return std::nullopt;
}

void ParkingService::reset()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

ParkingService::Reply ParkingService::replyFor(std::string_view webService) const
{
    std::lock_guard lock(m_mutex);
    // A reply set for the service itself wins over one set for both.
    if (auto found = m_replies.find(webService); found != m_replies.end())
        return found->second;
    if (auto found = m_replies.find(BothServices); found != m_replies.end())
        return found->second;
    return Reply::Normal;
}

// Charges full days plus the started hours of the rest, capped at one day's price. Zone 1 for
// 90000 seconds is 25 hours: one day at 260 plus one hour at 45 gives 305. Six hours would be 270
// and are capped to 260. An unknown zone or a stay that does not end after its start costs 0.
int ParkingService::priceOfStay(int zoneNumber, double seconds)
{
    const Zone* zone = zoneNumbered(zoneNumber);
    if (!zone || seconds <= 0)
        return 0;
    // A started hour counts in full: 3601 seconds are two hours.
    const long hours = long(std::ceil(seconds / 3600));
    const long days = hours / 24;
    const long rest = hours % 24;
    return int(days * zone->day + std::min<long>(rest * zone->hour, zone->day));
}

void ParkingService::serve(const httplib::Request& request, httplib::Response& response) const
{
    // A missing parameter becomes an empty name, which matches neither service and leads to the
    // 404.
    const std::string webService = request.has_param("webService") ? request.get_param_value("webService") : "";
    const bool isList = webService == PriceList;
    if ((!isList && webService != Calculator) || request.get_param_value("server") != "epn17") {
        response.status = 404;
        response.set_content("<html><body>No such web service</body></html>", "text/html");
        return;
    }
    // The same user and password are checked twice for the price list: here in the header and
    // later in the envelope.
    const std::string user = configured("HomeAirportCode");
    const std::string password = configured("ParkingServicePassword");
    if (request.get_header_value("Authorization") != Server::basicAuthorization(user, password)) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"ARSystem\"");
        response.set_content("<html><body>401 Unauthorized</body></html>", "text/html");
        return;
    }

    const Reply reply = replyFor(webService);
    switch (reply) {
    case Reply::Fault: return answerFault(response, 500, "soapenv:Server", "ERROR (302): Entry does not exist in database", "");
    // A fault under status 200, which a client can only notice by reading the body.
    case Reply::FaultOk: return answerFault(response, 200, "soapenv:Server", "ERROR (9093): Service busy", "try again");
    case Reply::Html500:
        response.status = 500;
        response.set_content("<html><head><title>500</title></head><body><h1>Internal Server Error</h1></body></html>",
                             "text/html");
        return;
    // A well-formed envelope holding only a header.
    case Reply::NoBody: return answerXml(response, 200, envelope("soapenv", "  <soapenv:Header/>\n"));
    case Reply::Redirect:
        response.status = 302;
        response.set_header("Location", RedirectTarget);
        return;
    // The remaining kinds go on through the checks below and shape the regular answer.
    default: break;
    }

    // Compared as a whole string, so a quoted header value does not match.
    const std::string expectedAction = isList ? "urn:OB:PL:PriceList/GetList" : "urn:OB:KA:Kalkulator";
    if (request.get_header_value("SOAPAction") != expectedAction)
        return answerFault(response, 500, "soapenv:Client", "Unknown SOAPAction", request.get_header_value("SOAPAction"));

    const std::string prefix = reply == Reply::OtherPrefix ? "SOAP-ENV" : "soapenv";
    if (isList) {
        // An absent field is nullopt and differs from every string, so it fails even when the
        // configured value is empty.
        if (field(request.body, "userName") != user || field(request.body, "password") != password)
            return answerFault(response, 500, "soapenv:Server",
                               "ERROR (623): Authentication failed; " + field(request.body, "userName").value_or(""), "");
        // Compared after unescaping, character by character, so other spacing or quoting is
        // refused as well.
        if (field(request.body, "Qualification") != "'Facility No' = \"0007001\"")
            return answerFault(response, 500, "soapenv:Server", "ERROR (1587): One or more items in a search qualification are missing", "");
        return answerXml(response, 200, envelope(prefix, body(prefix, priceList(reply == Reply::EmptyList))));
    }

    const std::string house = field(request.body, "P-Hus_No").value_or("");
    // House numbers are the zone number plus 1100: "1101" is zone 1 and "1110" zone 10. Text
    // without leading digits reads as 0 and gives -1100, which no zone has.
    const int number = std::atoi(house.c_str()) - 1100;
    const auto start = secondsOf(field(request.body, "Fra_dato"));
    const auto end = secondsOf(field(request.body, "Til_dato"));
    // The length check refuses forms the number conversion would accept, such as "01101" or
    // "1101x".
    if (house.size() != 4 || !zoneNumbered(number) || !start || !end)
        return answerFault(response, 500, "soapenv:Server", "ERROR (8753): Error in plugin", "P-Hus_No=" + house);
    char price[32];
    // Whole kroner with fixed decimals, 305 as "305.00". An end before the start passes the checks
    // and gives "0.00".
    std::snprintf(price, sizeof price, "%d.00", priceOfStay(number, *end - *start));
    // House1108 changes only the house named in the answer, to one without a row in the table; the
    // price is still that of the requested house.
    answerXml(response, 200,
              envelope(prefix, body(prefix, calculation(reply == Reply::House1108 ? "1108" : house, price,
                                                        reply == Reply::ShortRecord))));
}

} // namespace standin
