#pragma once
// Remote control of a stand-in running as its own program, for demo runs and scripts:
//   POST <base>/_control/fault  body {"path": "/feed/XmlFeed.asp" (a prefix when it ends in "*",
//        "*" alone for every path), "serverError": true, "delayMs": 3000, "malformedBody": true,
//        "truncatedBody": true, "refusedLogin": true, "offline": true, "errorObject": true,
//        "oversizePicture": true}  (switches left out are off; none on clears the path)
//   POST <base>/_control/mapFeatures  body {"path": <a places feature layer's path>,
//        "features": [{"attributes": {...}, "geometry": {"x", "y"}}, ...]}: that layer's query
//        gives these features; without "features" (or null) it gives the terminal's places again.
//   POST <base>/_control/reset  clears every fault and shaping.
// Faults never apply to these paths.

#include "standin/Service.h"

namespace standin {

class Server;

class ControlService : public Service {
public:
    static constexpr const char* FaultPath = "/_control/fault";
    static constexpr const char* ResetPath = "/_control/reset";
    static constexpr const char* MapFeaturesPath = "/_control/mapFeatures";

    explicit ControlService(Server& server);
};

} // namespace standin
