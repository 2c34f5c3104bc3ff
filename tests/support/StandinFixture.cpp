#include "tests/support/StandinFixture.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/Wait.h"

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
    foundation::Bundle::main().reloadInfoDictionaryForTesting();
    ProcessReset::run(ProcessReset::Trigger::Configuration);
}

std::string urlOf(int port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

// A socket bound to a free loopback port (reusable by a listener beside it), which goes to `port`;
// -1 when there is none.
int bindLoopback(int& port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket);
        return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
}

} // namespace

void StandinFixture::reserveProcessPort()
{
    // A test program started by another one (a second launch) talks to its parent's stand-in.
    if (g_processPort != 0 || std::getenv(UrlVariable))
        return;
    // Kept bound (never listening) for the process's life, so no other process is given the port
    // between one case's stand-in and the next; the stand-ins bind it beside this socket.
    if (bindLoopback(g_processPort) < 0)
        return;
    setenv(UrlVariable, urlOf(g_processPort).c_str(), 1);
}

StandinFixture::StandinFixture()
{
    if (const char* previous = std::getenv(UrlVariable))
        m_previousURL = previous;
    if (!(g_processPort != 0 && startOn(g_processPort)) && !startOnFreePort())
        throw std::runtime_error("the stand-in could not listen on a loopback port");
    rereadConfiguration();
}

// The server's threads read the variable, so it names the port before they start: setenv while
// another thread reads the environment is undefined.
bool StandinFixture::startOn(int port)
{
    setenv(UrlVariable, urlOf(port).c_str(), 1);
    return m_server.start(port);
}

bool StandinFixture::startOnFreePort()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        int port = 0;
        int probe = bindLoopback(port);
        if (probe < 0)
            return false;
        bool started = startOn(port);
        ::close(probe);
        if (started)
            return true;
    }
    return false;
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

::testing::AssertionResult StandinFixture::waitForAnswers(const std::string& path)
{
    // Real time only: the clock stands still while the stand-in takes its time.
    auto& log = m_server.requestLog();
    if (!foundation::RunLoop::main().runUntil([&] { return log.answeredFor(path) >= log.forPath(path).size(); },
                                              WaitTimeout))
        return ::testing::AssertionFailure() << "the stand-in did not answer every request on " << path << " within "
                                             << WaitTimeout << " s";
    return waitUntilIdle();
}

} // namespace testsupport
