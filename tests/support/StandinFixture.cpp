#include "tests/support/StandinFixture.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr const char* UrlVariable = "QXA_STANDIN_URL";

// The configuration read again, its addresses on the stand-in QXA_STANDIN_URL names now: the
// process keeps the first one it read, which names an earlier case's stand-in.
void rereadConfiguration()
{
    foundation::Bundle& bundle = foundation::Bundle::main();
    if (auto info = foundation::PropertyList::readFile(bundle.bundlePath() / "Info.plist"); info && info->isDictionary())
        bundle.setInfoDictionaryForTesting(std::move(*info));
}

} // namespace

StandinFixture::StandinFixture()
{
    if (const char* previous = std::getenv(UrlVariable))
        m_previousURL = previous;
    if (!m_server.start())
        throw std::runtime_error("the stand-in could not listen on a loopback port");
    setenv(UrlVariable, m_server.baseURL().c_str(), 1);
    rereadConfiguration();
}

StandinFixture::~StandinFixture()
{
    m_server.stop();
    foundation::Reachability::setForcedOffline(false);
    if (m_previousURL)
        setenv(UrlVariable, m_previousURL->c_str(), 1);
    else
        unsetenv(UrlVariable);
    rereadConfiguration();
}

} // namespace testsupport
