/*
 * Lets a client steer the running server over HTTP by turning JSON posts into calls on the
 * server's fault table, the map service or the server's own reset. Each handler checks its input
 * before it changes anything and reports the outcome as a small JSON object.
 */
#include "standin/ControlService.h"

#include "standin/MapService.h"
#include "standin/Server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace standin {

namespace {

// "ok" is derived from the status, so it is true for 200 alone and cannot disagree with it.
void answer(httplib::Response& response, int status, const std::string& message)
{
    response.status = status;
    response.set_content(nlohmann::json{{"ok", status == 200}, {"message", message}}.dump(), "application/json");
}

} // namespace

ControlService::ControlService(Server& server)
{
    server.on(Server::Method::Post, FaultPath, [&server](const httplib::Request& request, httplib::Response& response) {
        // With exceptions turned off, a body that does not parse yields a discarded value, which
        // fails the is_object() test below and gets the same 400 as a wrong shape.
        auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path") || !body["path"].is_string())
            return answer(response, 400, "expected a JSON object with a \"path\"");
        Fault fault;
        // value() falls back only when the key is absent; a present key of the wrong type, such as
        // "offline": "yes", throws. The fault is stored after this block, so a bad switch leaves
        // the path's earlier fault in place.
        try {
            fault.serverError = body.value("serverError", false);
            fault.delayMs = body.value("delayMs", 0);
            fault.malformedBody = body.value("malformedBody", false);
            fault.truncatedBody = body.value("truncatedBody", false);
            fault.refusedLogin = body.value("refusedLogin", false);
            fault.offline = body.value("offline", false);
            fault.errorObject = body.value("errorObject", false);
            fault.oversizePicture = body.value("oversizePicture", false);
        } catch (const nlohmann::json::exception&) {
            return answer(response, 400, "a switch has the wrong type");
        }
        server.faults().set(body["path"].get<std::string>(), fault);
        answer(response, 200, "fault set");
    });
    server.on(Server::Method::Post, MapFeaturesPath, [&server](const httplib::Request& request, httplib::Response& response) {
        auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path") || !body["path"].is_string())
            return answer(response, 400, "expected a JSON object with a \"path\"");
        const std::string path = body["path"];
        // The posted path is compared whole with each area's layer path; a path that matches
        // neither falls through to the 404 below.
        for (auto area : {MapService::Area::Departure, MapService::Area::Arrival}) {
            if (path != MapService::featureLayerPath(area))
                continue;
            // Stays empty for a missing or null "features", which asks for the default places; an
            // empty array is a value and is passed on as such.
            std::optional<nlohmann::json> features;
            if (body.contains("features") && !body["features"].is_null())
                features = body["features"];
            if (!server.service<MapService>().setFeatures(area, std::move(features)))
                return answer(response, 400, "\"features\" must be an array");
            return answer(response, 200, "features set");
        }
        answer(response, 404, "no feature layer at " + path);
    });
    server.on(Server::Method::Post, ResetPath, [&server](const httplib::Request&, httplib::Response& response) {
        server.reset();
        answer(response, 200, "reset");
    });
}

} // namespace standin
