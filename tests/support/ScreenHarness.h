#pragma once
// A window of a phone's or a tablet's screen with a test driver on it, for a screen shown inside a
// test: the screen is made the window's root, key and visible, and leaves the window with the
// harness, while the guards made before it (folder, stand-in, clock) still stand. A fixture whose
// guards live in its base takes the harness as its next base; one whose guards are its own members
// derives from ScreenTest; a single case keeps one as a local. Main thread only.

#include "platform/testing/TestDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <memory>

namespace testsupport {

enum class Device { Phone, Tablet };

class ScreenHarness {
public:
    explicit ScreenHarness(Device device = Device::Phone);
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    static ui::Size size(Device device) { return device == Device::Tablet ? ui::Screen::TabletSize : ui::Screen::PhoneSize; }

    // What show does once the screen is on the window: run the loop until idle, or return at once
    // for a case that looks at the screen before anything posted has run (a load just started).
    enum class Wait { UntilIdle, None };
    // Makes the screen the window's root, key and visible.
    void show(std::shared_ptr<ui::ViewControllerBase> screen, Wait wait = Wait::UntilIdle);
    // The same with the screen at the root of a new navigation controller, which it returns.
    std::shared_ptr<ui::NavigationController> showInNavigation(std::shared_ptr<ui::ViewController> screen,
                                                               Wait wait = Wait::UntilIdle);
    // The root leaves the window and the loop runs until idle, so what it leaves behind runs now.
    void close();

    const std::shared_ptr<ui::Window> window;
    ui::TestDriver driver{window};
};

} // namespace testsupport
