#include "tests/support/StandinFixture.h"

#include "platform/foundation/Reachability.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr const char* UrlVariable = "QXA_STANDIN_URL";

// The configuration takes the stand-in's address once per process, so every stand-in of the
// process listens where the first one did.
int s_processPort = 0;

} // namespace

StandinFixture::StandinFixture()
{
    if (const char* previous = std::getenv(UrlVariable))
        m_previousURL = previous;
    if (!(s_processPort && m_server.start(s_processPort)) && !m_server.start())
        throw std::runtime_error("the stand-in could not listen on a loopback port");
    if (!s_processPort)
        s_processPort = m_server.port();
    setenv(UrlVariable, m_server.baseURL().c_str(), 1);
}

StandinFixture::~StandinFixture()
{
    m_server.stop();
    foundation::Reachability::setForcedOffline(false);
    if (m_previousURL)
        setenv(UrlVariable, m_previousURL->c_str(), 1);
    else
        unsetenv(UrlVariable);
}

} // namespace testsupport
