/*
 * Serves three XML lists, of status messages, shops and promotions, each in Norwegian and English.
 * The constructor registers one address for each pair of list and language, and a single handler,
 * answer, reads both back from the path. A body given to setReply goes out as it stands; otherwise
 * the list is built anew for each request and laid out with line breaks. The message dates hang on
 * an anchor that is fixed at the first request and shared until reset, so repeated requests give
 * the same text. The set replies and the anchor are guarded by one mutex.
 */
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

// These names are part of the addresses and are also the keys for setReply; answer compares
// against the first two and treats the remaining one as promotions, so a new list needs a branch
// there.
constexpr const char* Lists[] = {"statusmessage", "shop", "niceprice"};
constexpr const char* Languages[] = {"no", "en"};

// Writes Oslo wall-clock time without an offset: noon UTC comes out as 13:00:00 in winter and
// 14:00:00 in summer. The fixed locale keeps the machine's own settings out of the format.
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

// Start and end are optional because the feed has messages without them; newsElement writes the
// two absences differently.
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
    // A missing start is written as an empty element while a missing end leaves its element out,
    // so a reader of the feed meets both forms.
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
    // Three lists in two languages make six exact addresses, all with the same handler. The
    // handler captures this object by pointer, so it must outlive the server's use of it.
    for (const char* list : Lists) {
        for (const char* language : Languages) {
            server.on(Server::Method::Get, path(list, language),
                      [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
        }
    }
}

// For "shop" and "no" the result is PathPrefix followed by "shop/xml/no/qxa". answer takes this
// apart by position, so the two must change together.
std::string AirportListService::path(std::string_view list, std::string_view language)
{
    return std::string(PathPrefix) + std::string(list) + "/xml/" + std::string(language) + "/qxa";
}

// Takes the mutex itself, so answer calls it only after its own lock has ended.
foundation::Date AirportListService::messagesAnchor() const
{
    std::lock_guard lock(m_mutex);
    if (!m_messagesAnchor) {
        const double now = foundation::Clock::now().timeIntervalSince1970();
        // Rounded down to the full hour: 7325 seconds become floor(2.03) × 3600 = 7200. Keeping
        // the value stops the dates from moving when the hour changes between two requests.
        m_messagesAnchor = foundation::Date::fromTimeIntervalSince1970(std::floor(now / 3600) * 3600);
    }
    return *m_messagesAnchor;
}

// Covers the states a message can be in, relative to now: one in force for five more days, one
// that ended a day ago, one published an hour ago that starts only tomorrow, and one with neither
// start nor end. Any language other than "en" gets the Norwegian texts.
std::string AirportListService::defaultMessages(std::string_view language, foundation::Date now)
{
    bool english = language == "en";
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

// Builds the long fragments for the first shop, then the table, then the XML. Names, types, areas
// and categories are the same in both languages; only descriptions, product names and the "Every
// day" line change.
std::string AirportListService::defaultShops(std::string_view language)
{
    // Shops and eating places in the three areas (Innland, Utland, Ankomst), one of every icon
    // category and one outside them, names starting with æ, ø and å. The duty-free shop carries the
    // detail page's cases: a phone text with two numbers, five opening-hour lines, three products,
    // relative picture paths, and a description with a link, a picture from another host and a
    // script. Others have a number without a country code, a number too short to call, no hours
    // and no products.
    bool english = language == "en";
    auto text = [english](const char* en, const char* no) { return std::string(english ? en : no); };
    // The fields are not treated alike when written: name and category are escaped, while type,
    // location, phone and extra go in as they are and so must already be valid XML.
    struct Entry {
        int id;
        const char* type;
        const char* location;
        const char* name; // as the feed writes it (an apostrophe as &#39;)
        const char* category;
        const char* phone;
        std::string extra; // description, pictures, hours and products
    };
    // Escaped as a whole, so the HTML travels as the text of one element and the tags inside do
    // not become part of the feed's own structure.
    const std::string description = xmlEscaped(
        "<p>" + text("Perfume and chocolate", "Parfyme og sjokolade") + ". <a href=\"http://www.example.com/tollfri\">" +
        text("Our offers", "Våre tilbud") + "</a></p><img src=\"http://elsewhere.example/track.png\">"
        "<script>document.body.innerHTML = 'taken';</script>");
    std::string hours = "<openinghours>";
    for (const char* day : {"Man", "Tir", "Ons", "Tor", "Fre"})
        hours += std::string("<openinghour><day>") + day + "</day><time>05:00-21:00</time></openinghour>";
    hours += "</openinghours>";
    // The number in the query gives each product its own picture address although all three name
    // the same picture.
    std::string products = "<products>";
    for (int n = 1; n <= 3; ++n)
        products += "<product><productname>" + text("Product ", "Produkt ") + std::to_string(n) +
                    "</productname><description>50 ml</description><productimage>" + PictureService::WidePngPath +
                    "?product=" + std::to_string(n) + "</productimage></product>";
    products += "</products>";
    const std::string pictures = std::string("<logo>") + PictureService::SmallPngPath + "?logo=101</logo>"
                                 "<locationimage><large>" + PictureService::WidePngPath + "?map=101-large</large><small>" +
                                 PictureService::WidePngPath + "?map=101</small></locationimage>";
    // Writes the paragraph tags as entities by hand and does not escape the texts, so these must
    // not contain "&" or "<". The empty products element at the end stands for a shop without
    // products.
    auto plain = [&](const char* en, const char* no) {
        return "<description>&lt;p&gt;" + text(en, no) + "&lt;/p&gt;</description>"
               "<openinghours><openinghour><day>" + text("Every day", "Alle dager") +
               "</day><time>05:30-20:00</time></openinghour></openinghours><products/>";
    };
    // Ids 101 to 106 also appear as storeid in defaultPromotions, so renumbering here breaks that
    // match.
    const Entry entries[] = {
        {101, "Butikk", "Utland", "Tollfri Nord", "duty free", "+47 22 33 44 55 / +47 99 88 77 66",
         "<description>" + description + "</description>" + pictures + hours + products},
        {102, "Serveringssted", "Innland", "Kaf&#39;en", "Kaffebar", "22 33 44 55",
         plain("Coffee and pastries", "Kaffe og bakst")},
        {103, "Butikk", "Innland", "Avis og bok", "Bøker", "12", "<openinghours/><products/>"},
        {104, "Serveringssted", "Utland", "Gate Bar", "Bar", "", "<openinghours/><products/>"},
        {105, "Butikk", "Ankomst", "Tollfri Ankomst", "duty free", "+47 22 33 44 56", plain("Duty free", "Tollfritt")},
        {106, "Butikk", "Innland", "ærlig design", "Mote", "+47 22 33 44 57", plain("Clothes", "Klær")},
        {107, "Butikk", "Innland", "Øyeblikk Gaver", "Gaver", "", plain("Gifts", "Gaver")},
        {108, "Butikk", "Innland", "Åpent Elektronikk", "Elektronikk", "", plain("Chargers", "Ladere")},
        {109, "Butikk", "Innland", "Kiosken", "Kiosk", "", plain("Papers and snacks", "Aviser og snacks")},
        {110, "Butikk", "Utland", "Tid og Stein", "Klokker og smykker", "", plain("Watches", "Klokker")},
        {111, "Butikk", "Utland", "Duft", "Parfyme og kosmetikk", "", plain("Perfume", "Parfyme")},
        {112, "Butikk", "Utland", "Optikeren", "Optiker", "", plain("Sunglasses", "Solbriller")},
        {113, "Serveringssted", "Innland", "Burger Express", "Hurtigmat", "", plain("Burgers", "Burgere")},
        {114, "Serveringssted", "Utland", "Fjordkjøkkenet", "Restaurant", "", plain("Fish", "Fisk")},
        {115, "Serveringssted", "Ankomst", "Ankomstkaffe", "Kaffebar", "", plain("Coffee", "Kaffe")},
        {116, "Butikk", "Ankomst", "Pressbutikken", "Kiosk", "", plain("Papers", "Aviser")},
    };
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<shoplist>\n";
    for (const Entry& e : entries) {
        // Escaping turns the name "Kaf&#39;en" into "Kaf&amp;#39;en"; an XML parser then yields
        // "Kaf&#39;en", and the reader has to decode the apostrophe itself.
        body += "<shop><id>" + std::to_string(e.id) + "</id><type>" + e.type + "</type><location>" + e.location +
                "</location><name>" + xmlEscaped(e.name) + "</name><category>" + xmlEscaped(e.category) +
                "</category>";
        // An empty phone leaves the element out altogether, so a shop such as "Gate Bar" has no
        // phone field, not a blank one.
        if (*e.phone)
            body += std::string("<phone>") + e.phone + "</phone>";
        body += e.extra + "</shop>\n";
    }
    // Adding or removing a shop stops the build until DefaultShopCount is changed to match.
    static_assert(std::size(entries) == DefaultShopCount);
    return body + "</shoplist>\n";
}

// baseURL goes into the second and third cards only; the other picture paths stay relative and are
// left for the reader to complete.
std::string AirportListService::defaultPromotions(std::string_view language, std::string_view baseURL)
{
    // The service lists picture addresses in both forms: paths relative to the web site, and whole
    // addresses (here on the stand-in's own host) for the 2:1 and the square picture. Each card's
    // case: both prices on a 3:2 picture; one price (an entity in the shop) on 2:1; a "-" in markup
    // on a square; a promotion price that is no text beside an ordinary one, no shop, an empty
    // description and a missing picture; no price at all, a long title and a page where the
    // picture should be; an oversize picture.
    bool english = language == "en";
    auto text = [english](const char* en, const char* no) { return std::string(english ? en : no); };
    // Wraps fields that are already XML and escapes nothing, so entities in the cards below are
    // written out by hand.
    auto product = [](const std::string& fields) { return "<product>" + fields + "</product>\n"; };
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<nicepricelist><niceprice><products>\n";
    // The only card with a category, a web address and the duty-free flag, so the others show what
    // happens when these are absent.
    body += product("<title>" + text("Perfume", "Parfyme") + "</title><category>Skjønnhet</category><storeid>101</storeid>"
                    "<imageurl>" + std::string(PictureService::SmallPngPath) + "?promotion=1</imageurl>"
                    "<url>http://www.example.com/tollfri</url><niceprice>399</niceprice><price>499</price>"
                    "<isdutyfree>true</isdutyfree><description>" + text("New price", "Ny pris") +
                    "</description><storename>Tollfri Nord</storename>");
    // The entities are escaped twice: "&amp;#38;" is "&#38;" after XML parsing and becomes "&"
    // only when decoded once more.
    body += product("<title>" + text("Coffee", "Kaffe") + "</title><storeid>102</storeid><imageurl>" + std::string(baseURL) +
                    PictureService::WidePngPath + "?promotion=2</imageurl><niceprice>29</niceprice>"
                    "<description>" + text("Any size &amp;#38; a cookie", "Alle størrelser &amp;#38; en kjeks") +
                    "</description><storename>Kaf&amp;#39;en</storename>");
    // After parsing, the promotion price reads "<b>-</b>", so the dash shows only once the markup
    // is removed. The ordinary price, "1 299", has a space inside and is not a plain number.
    body += product("<title>" + text("Sunglasses", "Solbriller") + "</title><storeid>103</storeid><imageurl>" + std::string(baseURL) +
                    PictureService::SquarePngPath + "?promotion=3</imageurl><niceprice>&lt;b&gt;-&lt;/b&gt;</niceprice>"
                    "<price>1 299</price><description>&lt;p&gt;" + text("Polarised", "Polariserte") +
                    "&lt;/p&gt;</description><storename>Optiker</storename>");
    // The promotion price holds a child element and no text. The description is "<p></p>" after
    // parsing, which is not an empty string until the tags are taken out.
    body += product("<title>" + text("Chocolate", "Sjokolade") + "</title><storeid>104</storeid><imageurl>" +
                    PictureService::MissingPath + "?promotion=4</imageurl><niceprice><amount/></niceprice><price>99</price>"
                    "<description>&lt;p&gt;&lt;/p&gt;</description>");
    // Neither price element is present here, which differs from the card above, where the
    // promotion price exists but has no text.
    body += product("<title>" + text("Two for one on every travel pillow and eye mask in the shop this week",
                                     "To for én på alle reiseputer og sovemasker i butikken denne uken") +
                    "</title><storeid>105</storeid><imageurl>" + PictureService::PagePath +
                    "?promotion=5</imageurl><description>" + text("While stocks last", "Så lenge lageret rekker") +
                    "</description><storename>Travel Value</storename>");
    body += product("<title>" + text("Headphones", "Hodetelefoner") + "</title><storeid>106</storeid><imageurl>" +
                    PictureService::HugePngPath + "?promotion=6</imageurl><niceprice>1 499</niceprice><price>1 999</price>"
                    "<description>" + text("Noise cancelling", "Støydempende") +
                    "</description><storename>Elektronikk</storename>");
    return body + "</products></niceprice></nicepricelist>\n";
}

// The key is the list's name alone, so one body serves both languages. A name outside Lists is
// stored but never looked up, since no address leads to it.
void AirportListService::setReply(std::string list, std::optional<std::string> body)
{
    std::lock_guard lock(m_mutex);
    // The name is moved only in this branch; the other one still needs it intact for the erase.
    if (body)
        m_replies[std::move(list)] = std::move(*body);
    else
        m_replies.erase(list);
}

void AirportListService::reset()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
    // The next request for messages sets a new anchor from the hour it arrives in.
    m_messagesAnchor.reset();
}

// Checks the login first, so a set reply needs it as well, then prefers the set reply over the
// built list.
void AirportListService::answer(const httplib::Request& request, httplib::Response& response) const
{
    if (!Server::hasAirportServiceLogin(request)) {
        response.status = 401;
        // HTTP expects a 401 to name the login scheme it wants, and many clients send their
        // credentials only after seeing this header.
        response.set_header("WWW-Authenticate", "Basic realm=\"airportservice\"");
        response.set_content("<html><body>401 Unauthorized</body></html>", "text/html");
        return;
    }
    // "/airportservice-1.0/service/<list>/xml/<language>/qxa"
    std::string_view rest = std::string_view(request.path).substr(std::string_view(PathPrefix).size());
    std::string list(rest.substr(0, rest.find('/')));
    // The 5 skips "/xml/": in "shop/xml/no/qxa" the list takes 4 characters, so the language is
    // the two at position 9. The fixed offsets hold because the handler is registered only for
    // addresses made by path().
    std::string language(rest.substr(list.size() + 5, 2));
    {
        // The lock lasts as long as the iterator is used and ends with this block, before
        // messagesAnchor takes the same mutex. The text is sent without the new layout below, so a
        // deliberately broken body arrives unchanged.
        std::lock_guard lock(m_mutex);
        if (auto shaped = m_replies.find(list); shaped != m_replies.end()) {
            response.set_content(shaped->second, "text/xml; charset=utf-8");
            return;
        }
    }
    // The last branch can only be "niceprice", as no other list has an address. The messages are
    // dated from the anchor and not from the current time.
    std::string body = list == "statusmessage" ? defaultMessages(language, messagesAnchor())
                       : list == "shop"        ? defaultShops(language)
                                               : defaultPromotions(language, m_server.baseURL());
    // Laid out as the airport service writes its lists: every value between line breaks.
    response.set_content(indentedXml(body), "text/xml; charset=utf-8");
}

} // namespace standin
