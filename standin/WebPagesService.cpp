/*
 * Builds small HTML pages as strings and registers a GET route for each path when the service is
 * constructed. Fixed UTF-8 pages are held by shared pointer in their handlers, and the two large
 * ones are generated once per process, so further instances reuse them. Pages in other charsets
 * take a separate way, with raw bytes and their own content type. The pictures page is put
 * together per request from the server's current port, which is why the service keeps a reference
 * to the server and both must outlive the routes.
 */
#include "standin/WebPagesService.h"

#include "standin/PictureService.h"
#include "standin/Server.h"

#include <httplib.h>

#include <memory>

namespace standin {

namespace {

constexpr std::string_view Lorem =
    "Travellers reach the gates through the central security hall; allow time at peak hours and "
    "keep boarding passes ready. Trains and buses stop outside the arrivals hall every few minutes. ";

// Title and body go in unescaped, so callers pass finished markup. The fixed utf-8 declaration
// makes this unfit for the charset pages, which build their own document.
std::string page(std::string_view title, std::string_view body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) + "</title></head><body>"
        + std::string(body) + "</body></html>";
}

std::string activePage()
{
    // A std::string, so that + joins it with the literals around it. The word after each marker
    // names its element: "HIDDEN-TEXT iframe" in a rendered page tells which part leaked.
    const std::string hidden = WebPagesService::HiddenMarker;
    return page("Active",
                "<script>document.write('" + hidden + " script');</script>"
                "<style>body:after { content: '" + hidden + " style'; }</style>"
                "<noscript>" + hidden + " noscript</noscript>"
                "<iframe src=\"/web/first.html\">" + hidden + " iframe</iframe>"
                "<form action=\"/web/second.html\"><button>" + hidden + " button</button>"
                "<textarea>" + hidden + " textarea</textarea><select><option>" + hidden + " option</option></select></form>"
                "<p onclick=\"alert(1)\">Only this paragraph shows.</p>"
                "<meta http-equiv=\"refresh\" content=\"0; url=/web/second.html\">"
                "<object data=\"x.swf\">" + hidden + " object</object>");
}

// Made once per process and shared by every stand-in's route, as the long page is: copying
// megabytes at each start made a stand-in slow to start.
std::shared_ptr<const std::string> oversizePage()
{
    // A function-local static is initialised once even when several threads arrive together. The
    // loop ends at the first size of at least 2 MiB + 1024 bytes, overshooting by less than one
    // Lorem, and the reserve leaves room for that without a reallocation.
    static const auto shared = [] {
        std::string body = "<p>";
        body.reserve(2 * 1024 * 1024 + 4096);
        while (body.size() < 2 * 1024 * 1024 + 1024)
            body += Lorem;
        return std::make_shared<const std::string>(page("Oversize", body + "</p>"));
    }();
    return shared;
}

std::shared_ptr<const std::string> sharedLongPage()
{
    // longPage() builds a new string on each call; this keeps one copy for the routes.
    static const auto shared = std::make_shared<const std::string>(WebPagesService::longPage());
    return shared;
}

void serveCharsetPages(Server& server)
{
    // The handler keeps `type` as a bare pointer, so it must be a literal or otherwise outlive the
    // server. The body's bytes are sent without conversion.
    auto serve = [&server](const char* path, std::string body, const char* type) {
        server.on(Server::Method::Get, path, [body = std::move(body), type](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, type);
        });
    };
    // CharsetText and WindowsText in their single-byte charsets.
    const std::string latin = "<p>Bl\xe5" "b\xe6r p\xe5 V\xe6r\xf8y</p>";
    // The literals are split where a hex digit follows an escape: "\xe5b" would be read as one
    // longer escape. Bytes 0x93, 0x94 and 0x80 are the curly quotes and the euro sign in
    // windows-1252 but control characters in ISO-8859-1, so decoding with the wrong one of the two
    // shows.
    const std::string windows = "<p>\xab" "Bl\xe5" "b\xe6r\xbb p\xe5 \x93V\xe6r\xf8y\x94 for 40 \x80</p>";
    // Unlike page(), declares no charset of its own; an empty `meta` leaves the document silent
    // about it.
    auto document = [](std::string_view meta, const std::string& body) {
        return "<!DOCTYPE html><html><head>" + std::string(meta) + "<title>Tegnsett</title></head><body>" + body
            + "</body></html>";
    };
    serve(WebPagesService::LatinByReplyPath, document("", latin), "text/html; charset=ISO-8859-1");
    serve(WebPagesService::LatinByMetaPath, document("<meta charset=\"iso-8859-1\">", latin), "text/html");
    serve(WebPagesService::LatinByHttpEquivPath,
          document("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", latin), "text/html");
    // The charset value is quoted here, a form HTTP allows for parameters, so a client has to
    // strip the quotes before looking the name up.
    serve(WebPagesService::WindowsByReplyPath, document("", windows), "text/html; charset=\"windows-1252\"");
    serve(WebPagesService::UndeclaredUtf8Path, document("", std::string("<p>") + WebPagesService::CharsetText + "</p>"),
          "text/html");
}

} // namespace

// The size is tested before each section, so the body ends with a whole section at or just past
// 204800 bytes. Nothing varies between calls, which keeps the result the same every time.
std::string WebPagesService::longPage()
{
    std::string body;
    for (int section = 1; body.size() < 200 * 1024; ++section) {
        body += "<h2>Section " + std::to_string(section) + "</h2><p>";
        for (int i = 0; i < 4; ++i)
            body += std::string(Lorem) + "<b>Bold words</b> and <i>italic words</i>. ";
        body += "<a href=\"/web/first.html\">Read more</a></p><ul><li>Check in</li><li>Security</li><li>Gate</li></ul>";
    }
    return page("Long page", body);
}

WebPagesService::WebPagesService(Server& server)
    : m_server(server)
{
    // Captures a shared pointer, so registering a route or copying its handler does not copy the
    // page; the text is copied into the response when a request comes.
    auto serve = [&server](const char* path, std::shared_ptr<const std::string> body) {
        server.on(Server::Method::Get, path, [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
            response.set_content(*body, "text/html; charset=utf-8");
        });
    };
    auto serveText = [&serve](const char* path, std::string body) {
        serve(path, std::make_shared<const std::string>(std::move(body)));
    };
    serve(LongPath, sharedLongPage());
    // These relative links resolve against "/web/", so "second.html" leads to SecondPath; renaming
    // one of the paths means changing the other page's link too.
    serveText(FirstPath, page("First", "<h1>First page</h1><p>Go to the <a href=\"second.html\">second page</a>.</p>"));
    serveText(SecondPath, page("Second", "<h1>Second page</h1><p>Back to the <a href=\"first.html\">first page</a>.</p>"));
    serveText(ActivePath, activePage());
    serveText(ParkingPath, page("Parking", "<h1>Parking</h1><p>P1 next to the terminal, P3 by shuttle bus.</p>"));
    serveText(TrainPath, page("Trains", "<h1>Trains</h1><p>Departures every ten minutes; see the notices for changes.</p>"));
    serveText(ParkingNoPath, page("Parkering", "<h1>Parkering</h1><p>P1 ved terminalen, P3 med pendelbuss.</p>"));
    serveText(TrainNoPath, page("Tog", "<h1>Tog</h1><p>Avgang hvert tiende minutt; se meldingene for endringer.</p>"));
    serveText(AgencyPath, page("Agency", "<h1>The agency</h1><p>Apps and services for travel.</p>"));
    serveText(OperatorPath, page("Operator", "<h1>The airport operator</h1><p>Airports for everyone.</p>"));
    serveText(WeatherProviderPath, page("Weather", "<h1>Weather data</h1><p>Forecasts and observations.</p>"));
    serveText(MagazineNoPath,
              page("Magasinet", "<h1>Magasinet</h1><p>Nytt fra flyplassen: <b>ny salong</b> ved gate 12, "
                                "<i>vinterens</i> ruter og tips til reisen.</p><ul><li>Mat og drikke</li>"
                                "<li>Tollfritt</li><li>Parkering</li></ul>"));
    serveText(MagazineEnPath,
              page("Magazine", "<h1>The magazine</h1><p>News from the airport: a <b>new lounge</b> by gate 12, "
                               "<i>this winter's</i> routes and tips for the trip.</p><ul><li>Food and drink</li>"
                               "<li>Duty free</li><li>Parking</li></ul>"));
    serve(OversizePath, oversizePage());
    serveCharsetPages(server);
    // The port is read when the page is asked for, not at construction. The first picture's
    // address is relative and so stays on the host name the page was requested by.
    server.on(Server::Method::Get, PicturesPath, [this](const httplib::Request&, httplib::Response& response) {
        const std::string offList = "http://localhost:" + std::to_string(m_server.port()) + OffListPicturePath;
        response.set_content(page("Pictures", "<p>Pictures</p><img src=\"pictures/on.png\"><img src=\"" + offList + "\">"),
                             "text/html; charset=utf-8");
    });
    // Both paths give the same image, so a difference in what a client shows comes from the
    // address and not from the picture.
    for (const char* path : {OnListPicturePath, OffListPicturePath}) {
        server.on(Server::Method::Get, path, [](const httplib::Request&, httplib::Response& response) {
            response.set_content(PictureService::smallPng(), "image/png");
        });
    }
    // Sends the client from http to a file: address, to see whether it follows a redirect across
    // schemes.
    server.on(Server::Method::Get, ToFilePath, [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", "file:///etc/passwd");
        response.set_content("<p>Moved</p>", "text/html");
    });
    // The Basic challenge invites the client to ask for a name and password, but the request is
    // not looked at, so no credentials open the page.
    server.on(Server::Method::Get, PrivatePath, [](const httplib::Request&, httplib::Response& response) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"staff\"");
        response.set_content(page("Login", "<h1>Login required</h1><p>This page is for staff.</p>"), "text/html");
    });
}

} // namespace standin
