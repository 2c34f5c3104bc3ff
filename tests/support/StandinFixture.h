#pragma once
// Test guard: an in-process stand-in on a loopback port for the guard's lifetime, with
// QXA_STANDIN_URL pointing at it. The first guard of a process takes a free port and later ones
// take the same, since the configuration reads the address once per process. Create it before anything reads the configuration (first member
// of a fixture); on the way out it stops the server, restores the setting and ends any forced
// offline state. Main thread only.

#include "standin/Server.h"

#include <optional>
#include <string>

namespace testsupport {

class StandinFixture {
public:
    StandinFixture();
    ~StandinFixture();
    StandinFixture(const StandinFixture&) = delete;
    StandinFixture& operator=(const StandinFixture&) = delete;

    standin::Server& server() { return m_server; }
    // "http://127.0.0.1:<port>" followed by `path` ("/feed/XmlFeed.asp").
    std::string url(const std::string& path = {}) const { return m_server.baseURL() + path; }

private:
    standin::Server m_server;
    std::optional<std::string> m_previousURL;
};

} // namespace testsupport
