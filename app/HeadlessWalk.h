#pragma once
// What the program's headless walks share: a window driven like a finger would, waits that let the
// screens' slides and fades end, and a PNG of the window per step in one folder. Main thread only;
// the waits run the main loop.

#include "platform/ui/Window.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class HeadlessWalk {
public:
    // How long a step may wait for a load.
    static constexpr double LoadTimeout = 30;
    // Long enough for the slides and fades of a screen to end.
    static constexpr double SettleSeconds = 0.6;

protected:
    // Pictures are named "<prefix><step>.png" in `folder`; progress lines go to `out`.
    HeadlessWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                 std::string prefix = {});

    static void settle(double seconds = SettleSeconds);
    // Makes the folder and, unless the walk runs inside another, says that pictures follow.
    void begin();
    // Writes the window's picture for the step and prints where it went, followed by `detail`.
    bool shot(const std::string& name, const std::string& detail = {});
    // A calculator step's picture, followed by one "zone price" pair per car park ("P1 60,-");
    // false, and said so, when a car park shows no price.
    bool calculatorShot(const std::string& name, const std::vector<std::pair<std::string, std::string>>& zonePrices);

    std::shared_ptr<ui::Window> m_window;
    std::filesystem::path m_folder;
    std::ostream& m_out;
    std::string m_prefix;
};
