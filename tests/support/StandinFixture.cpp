#include "tests/support/StandinFixture.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "tests/support/ProcessReset.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

constexpr const char* UrlVariable = "QXA_STANDIN_URL";

// The port every stand-in of this process listens on; 0 until reserved.
int g_processPort = 0;

// The configuration read again, its addresses on the stand-in QXA_STANDIN_URL names now: a guard
// whose stand-in could not take the process's port would otherwise be left behind by the address the
// process read first.
void rereadConfiguration()
{
    foundation::Bundle& bundle = foundation::Bundle::main();
    if (auto info = foundation::PropertyList::readFile(bundle.bundlePath() / "Info.plist"); info && info->isDictionary())
        bundle.setInfoDictionaryForTesting(std::move(*info));
    ProcessReset::run(ProcessReset::Trigger::Configuration);
}

} // namespace

void StandinFixture::reserveProcessPort()
{
    // A test program started by another one (a second launch) talks to its parent's stand-in.
    if (g_processPort != 0 || std::getenv(UrlVariable))
        return;
    // Kept bound (never listening) for the process's life, so no other process is given the port
    // between one case's stand-in and the next; the stand-ins bind it beside this socket.
    int reservation = ::socket(AF_INET, SOCK_STREAM, 0);
    if (reservation < 0)
        return;
    int yes = 1;
    ::setsockopt(reservation, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(reservation, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(reservation, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(reservation);
        return;
    }
    g_processPort = ntohs(address.sin_port);
    setenv(UrlVariable, ("http://127.0.0.1:" + std::to_string(g_processPort)).c_str(), 1);
}

StandinFixture::StandinFixture()
{
    if (const char* previous = std::getenv(UrlVariable))
        m_previousURL = previous;
    if (!(g_processPort != 0 && m_server.start(g_processPort)) && !m_server.start())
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
