// The program: starts on the main thread's run loop, opens the store and loads the feeds.

#include "app/FeedCheck.h"
#include "core/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLLoader.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

// The run script starts the stand-in just before the program: wait until it answers.
bool waitForFeedServer(const std::string& url, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    foundation::URLRequest request(url, 2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (foundation::URLLoader::sendSynchronousRequest(request).response)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    foundation::RunLoop::main(); // this thread is the main thread
    bool waitForStandin = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--standin-wait") == 0)
            waitForStandin = true;

    if (waitForStandin) {
        const char* base = std::getenv("QXA_STANDIN_URL");
        std::string url = std::string(base ? base : "http://127.0.0.1:8086") + "/feed/airportNames.asp";
        if (!waitForFeedServer(url, 15)) {
            std::cerr << "The stand-in services at " << url << " did not answer.\n";
            return 1;
        }
    }

    Utils::initSettings();
    return FeedCheck::run(std::cout);
}
