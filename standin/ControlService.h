#pragma once
// Remote control of a stand-in running as its own program, for demo runs and scripts:
//   POST <base>/_control/fault  body {"path": "/feed/XmlFeed.asp" (or "*" for every path),
//        "serverError": true, "delayMs": 3000, "malformedBody": true, "truncatedBody": true,
//        "refusedLogin": true, "offline": true}  (switches left out are off; none on clears the path)
//   POST <base>/_control/reset  clears every fault and shaping.
// Faults never apply to these paths.

#include "standin/Service.h"

namespace standin {

class Server;

class ControlService : public Service {
public:
    static constexpr const char* FaultPath = "/_control/fault";
    static constexpr const char* ResetPath = "/_control/reset";

    explicit ControlService(Server& server);
};

} // namespace standin
