#include "tests/support/StandinFixture.h"

#include "platform/foundation/Reachability.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr const char* UrlVariable = "QXA_STANDIN_URL";

} // namespace

StandinFixture::StandinFixture()
{
    if (const char* previous = std::getenv(UrlVariable))
        m_previousURL = previous;
    if (!m_server.start())
        throw std::runtime_error("the stand-in could not listen on a loopback port");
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
