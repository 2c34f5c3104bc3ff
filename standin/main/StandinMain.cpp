// The stand-in services as a program for demo runs: serves on 127.0.0.1 until killed.
//   qxa-standin [--port N]   (default 8086)

#include "standin/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

int main(int argc, char** argv)
{
    int port = 8086;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--port N]\n", argv[0]);
            return 2;
        }
    }
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "qxa-standin: not a port: %d\n", port);
        return 2;
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::Server server;
    if (!server.start(port)) {
        std::fprintf(stderr, "qxa-standin: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("stand-in listening on %s\n", server.baseURL().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
