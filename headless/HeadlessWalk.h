#pragma once
// What the program's headless walks share: a window driven like a finger would, waits for the
// state a step pictures (the app idle, then what idle alone does not prove: pictures in view, rows,
// a map drawn), and a PNG of the window per step in one folder. A wait that times out says what it
// waited for and fails the step's picture. Main thread only; the waits run the main loop.

#include "platform/ui/Window.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class HeadlessWalk {
public:
    // How long a step may wait for a load, or for the app to become idle.
    static constexpr double LoadTimeout = 30;

protected:
    // Pictures are named "<prefix><step>.png" in `folder`; progress lines go to `out`.
    HeadlessWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                 std::string prefix = {});

    // Runs the loop until the app is idle (RunLoop::isIdle: slides and fades ended, replies in,
    // delayed calls made); false after LoadTimeout, said on `out` with what it was still busy with.
    static bool waitUntilIdle(std::ostream& out);
    // waitUntilIdle, failing the next picture when it times out.
    bool settle();
    // Runs the loop until the app is idle and `ready` holds; false after `timeout`, said as "The
    // <what> did not come." (or with what kept the app busy), failing the next picture.
    bool waitFor(const std::string& what, const std::function<bool()>& ready, double timeout = LoadTimeout);
    // waitFor every picture in view to have come (or failed): no image view waits for its download
    // and no loading indicator spins.
    bool waitForPictures();
    // Closes every alert on screen with its first button, settling after each; how many there were.
    int closeAlerts();
    // Settles after a board's load, which `loaded` tells the wait's outcome of; false, and the
    // alert's message said, when the board put up an alert instead.
    bool boardLoaded(bool loaded);
    // Makes the folder and, unless the walk runs inside another, says that pictures follow.
    void begin();
    // Writes the window's picture for the step and prints where it went, followed by `detail`;
    // false when a wait since the last picture failed.
    bool shot(const std::string& name, const std::string& detail = {});
    // A calculator step's picture, followed by one "zone price" pair per car park ("P1 60,-");
    // false, and said so, when a car park shows no price.
    bool calculatorShot(const std::string& name, const std::vector<std::pair<std::string, std::string>>& zonePrices);

    std::shared_ptr<ui::Window> m_window;
    std::filesystem::path m_folder;
    std::ostream& m_out;
    std::string m_prefix;
    // A wait since the last picture timed out.
    bool m_waitFailed = false;
};
