#pragma once
// Web pages for the in-app browser, "<base>/web/...": a long page ("long.html", about 200 KB of
// headings, paragraphs and lists), two pages that link to each other ("first.html",
// "second.html"), a page full of script, style, frame and form text around one plain paragraph
// ("active.html"), a page with one picture from this host and one from "localhost" at the same
// port ("pictures.html"; the pictures are "pictures/on.png" and "pictures/off.png"), a redirect
// to a file: address ("to-file.html"), a page behind a login that answers 401 to any request
// ("private.html"), a page of more than 2 MB ("oversize.html") and the agency's and operator's
// sites ("agency.html", "operator.html") and the pages of the parking and train messages
// ("parking.html", "train.html"), the weather provider's ("weather.html") and pages in other
// charsets than UTF-8. The server's fault switches apply per path. Stateless.

#include "standin/Service.h"

#include <string>
#include <string_view>

namespace standin {

class Server;

class WebPagesService : public Service {
public:
    static constexpr const char* LongPath = "/web/long.html";
    static constexpr const char* FirstPath = "/web/first.html";
    static constexpr const char* SecondPath = "/web/second.html";
    static constexpr const char* ActivePath = "/web/active.html";
    static constexpr const char* PicturesPath = "/web/pictures.html";
    static constexpr const char* OnListPicturePath = "/web/pictures/on.png";
    static constexpr const char* OffListPicturePath = "/web/pictures/off.png";
    static constexpr const char* ToFilePath = "/web/to-file.html";
    static constexpr const char* PrivatePath = "/web/private.html";
    static constexpr const char* OversizePath = "/web/oversize.html";
    // The pages the parking and train message pages link to, in English and Norwegian.
    static constexpr const char* ParkingPath = "/web/parking.html";
    static constexpr const char* TrainPath = "/web/train.html";
    static constexpr const char* ParkingNoPath = "/web/parking-no.html";
    static constexpr const char* TrainNoPath = "/web/train-no.html";
    // The agency's and the airport operator's web sites.
    static constexpr const char* AgencyPath = "/web/agency.html";
    static constexpr const char* OperatorPath = "/web/operator.html";
    // The weather data provider's page, linked from the tablet's info panel.
    static constexpr const char* WeatherProviderPath = "/web/weather.html";
    // The airport's magazine, in Norwegian and English.
    static constexpr const char* MagazineNoPath = "/web/magazine-no.html";
    static constexpr const char* MagazineEnPath = "/web/magazine-en.html";
    // One paragraph, CharsetText, in the bytes of another charset: Latin-1 named by the reply's
    // Content-Type only, by a meta charset element only, by an http-equiv meta element only;
    // windows-1252 named by the reply only (its quotes and euro sign are no Latin-1); and UTF-8
    // named nowhere.
    static constexpr const char* LatinByReplyPath = "/web/latin-reply.html";
    static constexpr const char* LatinByMetaPath = "/web/latin-meta.html";
    static constexpr const char* LatinByHttpEquivPath = "/web/latin-http-equiv.html";
    static constexpr const char* WindowsByReplyPath = "/web/windows-1252.html";
    static constexpr const char* UndeclaredUtf8Path = "/web/undeclared.html";
    static constexpr const char* CharsetText = "Blåbær på Værøy";
    static constexpr const char* WindowsText = "«Blåbær» på “Værøy” for 40 €";

    // Texts inside the active page's script, style, frame and form parts: none may show.
    static constexpr const char* HiddenMarker = "HIDDEN-TEXT";

    explicit WebPagesService(Server& server);

    // The long page's HTML (also the benchmarks' page).
    static std::string longPage();

private:
    Server& m_server;
};

} // namespace standin
