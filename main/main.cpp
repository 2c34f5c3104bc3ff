// The program: the phone's home screen, or on the tablet layout the container with its side menu
// over the flight screen, in a desktop window when there is a display, else a headless walk that
// writes pictures.
//
//   qxa [--device phone|tablet] [--scale ZOOM] [--headless] [--screenshots DIR] [--standin-wait]
//
// --scale is the window's desktop pixels per point; without it the window takes the largest whole
// or half that fits the display.

#include "app/QXAAppDelegate_iPad.h"
#include "app/QXAAppDelegate_iPhone.h"
#include "core/FeedConfiguration.h"
#include "headless/HomeWalk.h"
#include "headless/TabletWalk.h"
#include "platform/foundation/HeapPolicy.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLLoader.h"
#include "platform/store/Store.h"
#include "platform/ui/Application.h"
#include "platform/ui/SdlWindowHost.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    ui::UserInterfaceIdiom idiom = ui::UserInterfaceIdiom::Phone;
    bool headless = false;
    bool waitForStandin = false;
    double scale = 0; // fit the display
    std::filesystem::path screenshots = "out/screenshots";
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--device" && hasValue) {
            std::string_view device = argv[++i];
            if (device != "phone" && device != "tablet")
                return std::nullopt;
            options.idiom = device == "tablet" ? ui::UserInterfaceIdiom::Pad : ui::UserInterfaceIdiom::Phone;
        } else if (arg == "--scale" && hasValue) {
            char* end = nullptr;
            options.scale = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.scale >= 0.25 && options.scale <= 8))
                return std::nullopt;
        } else if (arg == "--screenshots" && hasValue) {
            options.screenshots = argv[++i];
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--standin-wait") {
            options.waitForStandin = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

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
    foundation::HeapPolicy::apply(); // before any other thread starts
    foundation::RunLoop::main(); // this thread is the main thread
    auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: qxa [--device phone|tablet] [--scale ZOOM] [--headless] [--screenshots DIR] "
                     "[--standin-wait]\n";
        return 2;
    }
    if (options->waitForStandin) {
        std::string url = FeedConfiguration::flightFeedHost() + "airportNames.asp";
        if (!waitForFeedServer(url, 15)) {
            std::cerr << "The stand-in services at " << url << " did not answer.\n";
            return 1;
        }
    }

    bool phone = options->idiom == ui::UserInterfaceIdiom::Phone;
    std::shared_ptr<ui::ApplicationDelegate> delegate;
    if (phone)
        delegate = std::make_shared<QXAAppDelegate_iPhone>();
    else
        delegate = std::make_shared<QXAAppDelegate_iPad>();
    auto& application = ui::Application::shared();
    application.launch(delegate, options->idiom);

    int result = 0;
    std::unique_ptr<ui::SdlWindowHost> host;
    if (!options->headless && (host = ui::SdlWindowHost::open(delegate->window(), options->scale))) {
        host->start();
        foundation::RunLoop::main().run();
    } else {
        if (!options->headless)
            std::cout << "No display: running headless.\n";
        auto folder = std::filesystem::absolute(options->screenshots);
        if (phone) {
            auto home = std::static_pointer_cast<QXAAppDelegate_iPhone>(delegate)->viewController();
            result = HomeWalk(delegate->window(), home, folder, std::cout).run();
        } else {
            auto container = std::static_pointer_cast<QXAAppDelegate_iPad>(delegate)->containerViewController();
            result = TabletWalk(delegate->window(), container, folder, std::cout).run();
        }
        application.terminate();
    }
    // No worker may outlive main: the libraries' clean-up at exit would race with it. Then the
    // stores fold their logs back into their files.
    foundation::OperationQueue::shutDownAll();
    store::Store::closeAll();
    return result;
}
