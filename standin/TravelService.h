#pragma once
// The public-transport operator's services over plain HTTP, as the train and bus screens ask them:
//   GET <base>/travel/Travel/GetTravels/?time=ddMMyyyyHHmm&fromplace=&toplace=&proposals=N&transporttypes=...
//       {"TravelProposals": [...]}: the first N trips at or after `time` (home zone, Europe/Oslo),
//       running on past midnight. "Train,AirportTrain": airport trains (4, line "FX") every 10
//       minutes from :00 and regional trains (6, "R10") at :05 and :35 after a walk (a first stage
//       with the number 0); "Bus,AirportBus": airport buses (1, "FB2") every 10 minutes and
//       regional buses (2, "B31") at :05 and :35 after a walk. Airport trips give their times
//       without a zone, regional ones with the home zone's offset ("+0100"); every third airport trip
//       and every regional trip carry deviation ids (a number, or digits as text).
//   GET <base>/travel/place/getplaces/<text>  the fixed stops whose name contains the text (letter
//       case folded), [{"Name", "ID" (a number), "District" (may be "")}, ...] or [].
//   GET <base>/deviation/devirest.svc/json/deviationids/<id,id,...>  the notices of the known ids,
//       [{"lines": [{"lineName"}], "header", "lead"}, ...].
//   GET <base>/transit/<path>  a journey-planner page whose text names the path it was asked for.
// Tests shape each of the three services: a given body (trips, a bare list, "[]", offsets, empty
// "Stages", wrong types are all bodies), 404 with an HTML page, or an HTML page with status 200;
// the server's fault switches add 500s, slow, broken, cut-off and dropped replies.
//   POST <base>/_control/travel {"service": "travel" | "places" | "deviations",
//        "reply": "normal" | "notFound" | "html" | "body", "body": <a text sent as it stands, or JSON>}
// Thread-safe.

#include "standin/Service.h"

#include "platform/foundation/Date.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}

namespace standin {

class Server;

class TravelService : public Service {
public:
    static constexpr const char* TravelsPath = "/travel/Travel/GetTravels/";
    static constexpr const char* PlacesPrefix = "/travel/place/getplaces/";
    static constexpr const char* DeviationsPrefix = "/deviation/devirest.svc/json/deviationids/";
    static constexpr const char* TransitPrefix = "/transit/";
    static constexpr const char* ControlPath = "/_control/travel";

    // Stop ids of the fixed list that tests name.
    static constexpr long OsloStopId = 3010011;

    enum class Endpoint { Travels, Places, Deviations };
    enum class Reply { Normal, NotFound, Html, Body };

    explicit TravelService(Server& server);

    // Reply::Body answers `body` as JSON text with status 200 (any text: it is not checked).
    void setReply(Endpoint endpoint, Reply reply, std::string body = {});
    void reset() override;

    // The generated reply for a query as the travel service reads it; {"TravelProposals": []}
    // for a time that is not twelve digits.
    static std::string travelsReply(std::string_view time, std::string_view transportTypes, int proposals);
    static std::string placesReply(std::string_view text);
    static std::string deviationsReply(std::string_view ids);

private:
    struct Shape {
        Reply reply = Reply::Normal;
        std::string body;
    };
    // True when a shape answered the request.
    bool answerShaped(Endpoint endpoint, httplib::Response& response) const;

    mutable std::mutex m_mutex;
    std::map<Endpoint, Shape> m_shapes;
};

} // namespace standin
