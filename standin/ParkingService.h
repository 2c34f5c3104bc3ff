#pragma once
// The parking operator's two SOAP 1.1 price services at POST "/arsys/services/ARService", told
// apart by the query's webService: "OB:PL:PriceList" (GetList: the zones P0-P7, P10 and P11 with
// their rates) and "OB:KA:Kalkulator" (Service: the price of one stay in one car park, summed
// from the rates). Both answer in "soapenv" envelopes, ask for HTTP Basic with the configured
// parking login (HomeAirportCode, ParkingServicePassword), and answer a wrong SOAPAction or a
// wrong login in the GetList envelope with a Fault.
// A reply can be shaped per service (or for both): a Fault with 500 or with 200, an HTML 500
// page, the "SOAP-ENV" prefix, an envelope without Body, an empty list, a calculator record with
// two fields, car park 1108 in every calculator reply, or a redirect elsewhere; the server's
// fault switches add slow, broken, dropped replies and refused logins.
// POST "/_control/parking" {"webService": "OB:PL:PriceList" | "OB:KA:Kalkulator" | "*",
// "reply": "normal" | "fault" | ...} does the same from outside. Thread-safe.

#include "standin/Service.h"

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

class ParkingService : public Service {
public:
    static constexpr const char* Path = "/arsys/services/ARService";
    static constexpr const char* ControlPath = "/_control/parking";
    static constexpr const char* PriceList = "OB:PL:PriceList";
    static constexpr const char* Calculator = "OB:KA:Kalkulator";
    // Shapes set under this name apply to both services.
    static constexpr std::string_view BothServices = "*";
    // Where the Redirect shape points (a page of the stand-in that records being asked).
    static constexpr const char* RedirectTarget = "/web/parking-moved";

    enum class Reply { Normal, Fault, FaultOk, Html500, OtherPrefix, NoBody, EmptyList, ShortRecord, House1108, Redirect };

    explicit ParkingService(Server& server);

    // Reply::Normal clears the shape.
    void setReply(std::string webService, Reply reply);
    static std::optional<Reply> replyNamed(std::string_view name);
    void reset() override;

    // Whole kroner for a stay of `seconds` in car park `zone` (0-7, 10, 11): whole days at the
    // day rate, the hours begun after them at the hour rate but never above a day.
    static int priceOfStay(int zone, double seconds);

private:
    void serve(const httplib::Request& request, httplib::Response& response) const;
    Reply replyFor(std::string_view webService) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Reply, std::less<>> m_replies;
};

} // namespace standin
