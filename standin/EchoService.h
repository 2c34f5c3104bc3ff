#pragma once
// A plain endpoint for testing the URL loading layer: "<base>/_echo" answers GET, POST and
// DELETE with status 200 and the request's body (the request log shows what arrived);
// "<base>/_echo/protected" is the same, for tests that put a login in front of it; and
// "<base>/_echo/redirect?to=URL" answers 302 to that URL.

#include "standin/Service.h"

namespace standin {

class Server;

class EchoService : public Service {
public:
    static constexpr const char* Path = "/_echo";
    static constexpr const char* ProtectedPath = "/_echo/protected";
    static constexpr const char* RedirectPath = "/_echo/redirect";

    explicit EchoService(Server& server);
};

} // namespace standin
