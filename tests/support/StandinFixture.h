#pragma once
// Test guard: an in-process stand-in on a loopback port for the guard's lifetime, with
// QXA_STANDIN_URL pointing at it. The configuration, service addresses included, is read once per
// process, as the program reads it; so every guard of a test process listens on the port reserved
// when the process started (a free one, when there was none). On the way out it stops the server,
// restores the setting and ends any forced offline state; both ways the configuration is read
// again, with what was taken from it (the service addresses' cache). Main thread only.

#include "standin/Server.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testsupport {

class StandinFixture {
public:
    StandinFixture();
    ~StandinFixture();
    StandinFixture(const StandinFixture&) = delete;
    StandinFixture& operator=(const StandinFixture&) = delete;

    // Keeps a free loopback port for this process's stand-ins and points QXA_STANDIN_URL at it,
    // unless the process was started with the setting (a test program run by another one). The
    // test programs' main calls it before any case can read the configuration.
    static void reserveProcessPort();

    standin::Server& server() { return m_server; }
    // "http://127.0.0.1:<port>" followed by `path` ("/feed/XmlFeed.asp").
    std::string url(const std::string& path = {}) const { return m_server.baseURL() + path; }
    // Runs the main loop until the stand-in has answered every request it has seen on `path`, slow
    // ones included, and then until the app is idle: by then a reply the app should no longer hear
    // has come and gone, and one it still heard has been handled.
    ::testing::AssertionResult waitForAnswers(const std::string& path);

private:
    bool startOn(int port);
    bool startOnFreePort();

    standin::Server m_server;
    std::optional<std::string> m_previousURL;
};

} // namespace testsupport
