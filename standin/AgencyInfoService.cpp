/*
 * Answers weather and destination requests with JSON made from the airport code alone, so the same
 * request gives the same reply. Both routes end in answer, which checks the login, then looks for
 * a reply set for that kind and code, and otherwise falls back to defaultReply. Codes are put in
 * upper case on the way into the map and on each lookup. The map of set replies is the only state
 * that changes, and a mutex guards it because requests and setReply can run on different threads.
 */
#include "standin/AgencyInfoService.h"

#include "standin/Catalogue.h"
#include "standin/Server.h"

#include "platform/foundation/Bundle.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

// Read at each request: the configuration names the stand-in's own address, known only once it runs.
bool isAuthorized(const httplib::Request& request)
{
    const std::string* credential =
        foundation::Bundle::main().infoDictionary().valueForKeyPath("QXAConfiguration.AgencyCredential").string();
    // A missing or empty credential in the configuration refuses every request, including one that
    // sends "Basic " with nothing after it.
    return credential && !credential->empty() && request.get_header_value("Authorization") == "Basic " + *credential;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    // The character goes in as unsigned because std::toupper is undefined for negative values,
    // which a plain char can hold for letters outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

// FNV-1a: the same code always gets the same weather.
unsigned hash(std::string_view text)
{
    // Unsigned arithmetic wraps on overflow, which the algorithm relies on.
    unsigned value = 2166136261u;
    for (unsigned char c : text)
        value = (value ^ c) * 16777619u;
    return value;
}

struct Country {
    std::string_view no;
    std::string_view en;
};

// Looks in the table first and falls back on the region: any other code in region 'D' is Norway,
// and the rest get empty names, not an error. The views point at string literals, so the result
// stays valid after the call.
Country countryOf(std::string_view code, char region)
{
    static const std::map<std::string_view, Country> countries = {
        {"CPH", {"Danmark", "Denmark"}},     {"ARN", {"Sverige", "Sweden"}},      {"HEL", {"Finland", "Finland"}},
        {"AMS", {"Nederland", "Netherlands"}}, {"CDG", {"Frankrike", "France"}},  {"NCE", {"Frankrike", "France"}},
        {"FRA", {"Tyskland", "Germany"}},    {"BER", {"Tyskland", "Germany"}},    {"MUC", {"Tyskland", "Germany"}},
        {"BCN", {"Spania", "Spain"}},        {"AGP", {"Spania", "Spain"}},        {"ALC", {"Spania", "Spain"}},
        {"PMI", {"Spania", "Spain"}},        {"LPA", {"Spania", "Spain"}},        {"FCO", {"Italia", "Italy"}},
        {"ATH", {"Hellas", "Greece"}},       {"VIE", {"Østerrike", "Austria"}},   {"PRG", {"Tsjekkia", "Czechia"}},
        {"WAW", {"Polen", "Poland"}},        {"GDN", {"Polen", "Poland"}},        {"RIX", {"Latvia", "Latvia"}},
        {"KEF", {"Island", "Iceland"}},      {"ZRH", {"Sveits", "Switzerland"}},  {"LHR", {"Storbritannia", "United Kingdom"}},
        {"EDI", {"Storbritannia", "United Kingdom"}}, {"DUB", {"Irland", "Ireland"}}, {"IST", {"Tyrkia", "Türkiye"}},
        {"DXB", {"De forente arabiske emirater", "United Arab Emirates"}}, {"JFK", {"USA", "United States"}},
    };
    auto found = countries.find(code);
    if (found != countries.end())
        return found->second;
    return region == 'D' ? Country{"Norge", "Norway"} : Country{"", ""};
}

nlohmann::json weather(std::string_view code, std::string_view base)
{
    // One hash drives both values. For a seed of 1315, 1315 % 400 = 115 gives 11.5 - 15 = -3.5
    // degrees, and 1315 % 12 + 1 gives symbol 8; the symbol thus runs from 1 to 12.
    unsigned seed = hash(code);
    double temperature = int(seed % 400) / 10.0 - 15.0; // -15.0 to 24.9
    std::string symbol = std::string(base) + "/pictures/small.png?symbol=" + std::to_string(seed % 12 + 1);
    return {{"ok", true}, {"weather", {{"temperature", temperature}, {"symbol", symbol}}}};
}

// Compares codes exactly, so the caller must pass upper case, as defaultReply does. The query on
// the picture address makes the phone and tablet covers distinct although both name the same
// picture.
nlohmann::json destination(std::string_view code, std::string_view base)
{
    for (const CatalogueAirport& airport : Catalogue::airports()) {
        if (airport.code != code)
            continue;
        Country country = countryOf(airport.code, airport.region);
        std::string cover = std::string(base) + "/pictures/small.jpg?destination=" + std::string(code);
        return {{"ok", true},
                {"destination",
                 {{"images", {{"main_phone", cover + "&size=phone"}, {"main_tablet", cover + "&size=tablet"}}},
                  {"city", {{"name_no", airport.name}, {"name_en", airport.name}}},
                  {"country", {{"name_no", country.no}, {"name_en", country.en}}}}}};
    }
    // Goes out as an ordinary reply; only the "ok" field tells the app that the code is unknown.
    return {{"ok", false}};
}

} // namespace

// The handlers capture this object by pointer, so it must outlive the server's use of them.
AgencyInfoService::AgencyInfoService(Server& server)
    : m_server(server)
{
    server.onPrefix(Server::Method::Get, WeatherPath, [this](const httplib::Request& request, httplib::Response& response) {
        answer(Kind::Weather, request, response);
    });
    server.onPrefix(Server::Method::Get, DestinationPath,
                    [this](const httplib::Request& request, httplib::Response& response) {
                        answer(Kind::Destination, request, response);
                    });
}

// Static and without locking, so answer can call it while it holds the mutex.
std::string AgencyInfoService::defaultReply(Kind kind, std::string_view code, std::string_view base)
{
    std::string key = upper(code);
    return (kind == Kind::Weather ? weather(key, base) : destination(key, base)).dump();
}

void AgencyInfoService::setReply(Kind kind, std::string code, std::optional<std::string> body)
{
    std::lock_guard lock(m_mutex);
    auto key = std::make_pair(kind, upper(code));
    // An empty string is still a set reply and gives an empty body; only nullopt goes back to the
    // default, and erasing a code that was never set does nothing.
    if (body)
        m_replies[key] = std::move(*body);
    else
        m_replies.erase(key);
}

void AgencyInfoService::reset()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

void AgencyInfoService::answer(Kind kind, const httplib::Request& request, httplib::Response& response) const
{
    // Checked before the set replies, so those need the login too.
    if (!isAuthorized(request)) {
        response.status = 401;
        response.set_content(R"({"ok":false,"message":"unauthorized"})", "application/json");
        return;
    }
    std::string code = request.matches.size() > 1 ? std::string(request.matches[1]) : std::string();
    // Held until the body has been handed over, because setReply or reset on another thread could
    // change or remove the text that the iterator points to.
    std::lock_guard lock(m_mutex);
    auto shaped = m_replies.find(std::make_pair(kind, upper(code)));
    response.set_content(shaped != m_replies.end() ? shaped->second : defaultReply(kind, code, m_server.baseURL()),
                         "application/json");
}

} // namespace standin
