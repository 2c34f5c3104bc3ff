#include "standin/AirportListService.h"

#include "standin/PictureService.h"
#include "standin/Server.h"
#include "standin/XmlText.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"

#include <httplib.h>

#include <cmath>

namespace standin {

namespace {

constexpr const char* Lists[] = {"statusmessage", "shop", "niceprice"};
constexpr const char* Languages[] = {"no", "en"};

std::string feedDate(foundation::Date date)
{
    static const foundation::DateFormatter formatter("dd.MM.yyyy HH:mm:ss", foundation::TimeZone::named("Europe/Oslo"),
                                                     "en_US_POSIX");
    return formatter.string(date);
}

foundation::Date at(foundation::Date now, double seconds)
{
    return now.addingTimeInterval(seconds);
}

struct Message {
    std::string title;
    std::string text;
    foundation::Date publish;
    std::optional<foundation::Date> start;
    std::optional<foundation::Date> end;
};

std::string newsElement(const Message& message)
{
    std::string news = "<news><publishDate>" + feedDate(message.publish) + "</publishDate>";
    news += "<startdate>" + (message.start ? feedDate(*message.start) : std::string()) + "</startdate>";
    if (message.end)
        news += "<enddate>" + feedDate(*message.end) + "</enddate>";
    news += "<title>" + xmlEscaped(message.title) + "</title><ingress>" + xmlEscaped(message.text) + "</ingress></news>\n";
    return news;
}

} // namespace

AirportListService::AirportListService(Server& server)
    : m_server(server)
{
    for (const char* list : Lists) {
        for (const char* language : Languages) {
            server.on(Server::Method::Get, path(list, language),
                      [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
        }
    }
}

std::string AirportListService::path(std::string_view list, std::string_view language)
{
    return std::string(PathPrefix) + std::string(list) + "/xml/" + std::string(language) + "/qxa";
}

std::string AirportListService::defaultMessages(std::string_view language)
{
    bool english = language == "en";
    // Anchored on the hour, so that fetches within it give the same messages, as the real list does.
    foundation::Date clock = foundation::Clock::now();
    foundation::Date now = foundation::Date::fromTimeIntervalSince1970(
        std::floor(clock.timeIntervalSince1970() / 3600) * 3600);
    constexpr double Hour = 3600, Day = 24 * Hour;
    Message messages[] = {
        {english ? "Roadworks at the terminal" : "Veiarbeid ved terminalen",
         english ? "The drop-off zone has moved to the west side of the terminal until the work is done."
                 : "Avsetningssonen er flyttet til vestsiden av terminalen til arbeidet er ferdig.",
         at(now, -2 * Day), at(now, -2 * Day), at(now, 5 * Day)},
        {english ? "Security checkpoint closed" : "Sikkerhetskontrollen stengt",
         english ? "The east checkpoint was closed for maintenance." : "Den østre kontrollen var stengt for vedlikehold.",
         at(now, -4 * Day), at(now, -4 * Day), at(now, -Day)},
        {english ? "New lounge opens" : "Ny salong åpner",
         english ? "A new lounge opens beside gate 12." : "En ny salong åpner ved gate 12.", at(now, -Hour), at(now, Day),
         at(now, 10 * Day)},
        {english ? "Free wireless network" : "Gratis trådløst nett",
         english ? "Connect to QXA-Free anywhere in the terminal." : "Koble til QXA-Free overalt i terminalen.",
         at(now, -30 * Day), std::nullopt, std::nullopt},
    };
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<newslist>\n";
    for (const Message& message : messages)
        body += newsElement(message);
    return body + "</newslist>\n";
}

std::string AirportListService::defaultShops(std::string_view language)
{
    bool english = language == "en";
    std::string dutyFree = english ? "Perfume and chocolate" : "Parfyme og sjokolade";
    std::string cafe = english ? "Coffee and pastries" : "Kaffe og bakst";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<shoplist>\n"
           "<shop><id>101</id><type>Butikk</type><location>Utland</location><name>Tollfri Nord</name>"
           "<description>&lt;p&gt;" +
           dutyFree +
           "&lt;/p&gt;</description><category>Tollfritt</category><phone>+47 51 00 00 01</phone>"
           "<openinghours><openinghour><day>Man-fre</day><time>05:00-21:00</time></openinghour></openinghours>"
           "<products/></shop>\n"
           "<shop><id>102</id><type>Serveringssted</type><location>Innland</location><name>Kaf&amp;#39;en</name>"
           "<description>&lt;p&gt;" +
           cafe +
           "&lt;/p&gt;</description><phone>+47 51 00 00 02</phone>"
           "<openinghours><openinghour><day>Alle dager</day><time>05:30-20:00</time></openinghour></openinghours>"
           "<products/></shop>\n"
           "<shop><id>103</id><type>Butikk</type><location>Innland</location><name>Avis og bok</name>"
           "<openinghours/><products/></shop>\n"
           "<shop><id>104</id><type>Serveringssted</type><location>Utland</location><name>Gate Bar</name>"
           "<openinghours/><products/></shop>\n"
           "</shoplist>\n";
}

std::string AirportListService::defaultPromotions(std::string_view language, std::string_view baseURL)
{
    bool english = language == "en";
    std::string picture = xmlEscaped(std::string(baseURL) + PictureService::SmallJpegPath + "?promotion=");
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<nicepricelist><niceprice><products>\n") +
           "<product><title>" + (english ? "Perfume" : "Parfyme") +
           "</title><category>Skjønnhet</category><storeid>101</storeid><imageurl>" + picture + "1</imageurl>"
           "<url>http://www.example.com/tollfri</url><niceprice>399</niceprice><price>499</price>"
           "<isdutyfree>true</isdutyfree><description>" +
           (english ? "New price" : "Ny pris") + "</description><storename>Tollfri Nord</storename></product>\n" +
           "<product><title>" + (english ? "Coffee" : "Kaffe") +
           "</title><storeid>102</storeid><imageurl>" + picture + "2</imageurl><niceprice>29</niceprice><price>39</price><storename>Kaf&amp;#39;en</storename></product>\n"
           "</products></niceprice></nicepricelist>\n";
}

void AirportListService::setReply(std::string list, std::optional<std::string> body)
{
    std::lock_guard lock(m_mutex);
    if (body)
        m_replies[std::move(list)] = std::move(*body);
    else
        m_replies.erase(list);
}

void AirportListService::reset()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

void AirportListService::answer(const httplib::Request& request, httplib::Response& response) const
{
    if (!Server::hasAirportServiceLogin(request)) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"airportservice\"");
        response.set_content("<html><body>401 Unauthorized</body></html>", "text/html");
        return;
    }
    // "/airportservice-1.0/service/<list>/xml/<language>/qxa"
    std::string_view rest = std::string_view(request.path).substr(std::string_view(PathPrefix).size());
    std::string list(rest.substr(0, rest.find('/')));
    std::string language(rest.substr(list.size() + 5, 2));
    {
        std::lock_guard lock(m_mutex);
        if (auto shaped = m_replies.find(list); shaped != m_replies.end()) {
            response.set_content(shaped->second, "text/xml; charset=utf-8");
            return;
        }
    }
    std::string body = list == "statusmessage" ? defaultMessages(language)
                       : list == "shop"        ? defaultShops(language)
                                               : defaultPromotions(language, m_server.baseURL());
    response.set_content(body, "text/xml; charset=utf-8");
}

} // namespace standin
