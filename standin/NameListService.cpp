/*
 * Serves two XML name lists over GET, with entries taken from the catalogue or from a replacement
 * a test has set. The setters only change a list's shape under the mutex, and each request builds
 * its reply anew from that shape, so a change shows from the next request on. The list value
 * doubles as the index into the two shapes.
 */
#include "standin/NameListService.h"

#include "standin/Catalogue.h"
#include "standin/Server.h"
#include "standin/XmlText.h"

#include <httplib.h>

namespace standin {

NameListService::NameListService(Server& server)
{
    server.on(Server::Method::Get, AirportsPath, [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(reply(List::Airports), "text/xml; charset=utf-8");
    });
    server.on(Server::Method::Get, AirlinesPath, [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(reply(List::Airlines), "text/xml; charset=utf-8");
    });
}

std::vector<NameEntry> NameListService::defaultEntries(List list)
{
    std::vector<NameEntry> entries;
    if (list == List::Airlines) {
        for (const auto& airline : Catalogue::airlines())
            entries.push_back({std::string(airline.code), std::string(airline.name)});
        return entries;
    }
    // The extra airports follow the regular ones in order; a code present in both would be listed
    // twice.
    for (auto airports : {Catalogue::airports(), Catalogue::extraAirports()}) {
        for (const auto& airport : airports)
            entries.push_back({std::string(airport.code), std::string(airport.name)});
    }
    return entries;
}

void NameListService::setEntries(List list, std::optional<std::vector<NameEntry>> entries)
{
    std::lock_guard lock(m_mutex);
    m_shapes[int(list)].entries = std::move(entries);
}

void NameListService::setWithoutRoot(List list, bool withoutRoot)
{
    std::lock_guard lock(m_mutex);
    m_shapes[int(list)].withoutRoot = withoutRoot;
}

void NameListService::reset()
{
    std::lock_guard lock(m_mutex);
    m_shapes[0] = {};
    m_shapes[1] = {};
}

std::string NameListService::reply(List list) const
{
    // Copied under the lock and rendered after its release, so building the XML does not hold up
    // the setters.
    Shape shape;
    {
        std::lock_guard lock(m_mutex);
        shape = m_shapes[int(list)];
    }
    // Moves out of the local copy, so the stored entries remain for later requests. An empty
    // vector still counts as given and yields a root without children.
    auto entries = shape.entries ? std::move(*shape.entries) : defaultEntries(list);
    std::string root = shape.withoutRoot ? "names" : list == List::Airports ? "airportNames" : "airlineNames";
    std::string element = list == List::Airports ? "airportName" : "airlineName";

    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">";
    for (const auto& entry : entries)
        xml += "<" + element + " code=\"" + xmlEscaped(entry.code) + "\" name=\"" + xmlEscaped(entry.name) + "\"/>";
    xml += "</" + root + ">";
    // One entry to a line, as the operator's server writes its lists.
    return indentedXml(xml);
}

} // namespace standin
