#pragma once
// Drives a window the way a user would, for tests and headless runs: taps, swipes, typing and the
// return key through the real touch and responder paths; running the main loop until idle or
// fast-forwarding the manual clock; reading what the screen shows as text; writing screenshots.
// Main thread only.

#include "platform/foundation/Error.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Window.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TestDriver {
public:
    explicit TestDriver(std::shared_ptr<Window> window);

    Window& window() const { return *m_window; }

    // A touch down and up at the view's centre, through hit testing; then runs the loop until idle.
    // False when the centre does not reach the view, one of its subviews or, for a view that takes no
    // touches, the view around it (it is covered, hidden or off screen); the touch still goes to
    // whatever is there.
    bool tap(View& view);
    bool tap(Point windowPoint);
    // Taps the first visible view showing the text; false when there is none.
    bool tapText(std::string_view text);
    // A drag from one point to another in the view's coordinates, in steps; with a manual clock the
    // whole drag takes `seconds`. Runs the loop until idle afterwards.
    void swipe(View& view, Point from, Point to, double seconds = 0.15, int steps = 8);

    // Types into the first responder one character at a time; false when nothing has the focus.
    bool type(std::string_view text);
    bool pressReturn();
    bool deleteBackward(int times = 1);

    void runUntilIdle();
    // Moves the manual clock on, firing the timers that fall due.
    void advance(double seconds);
    // Turns of the loop until `done` holds, at most `turns`: each waits up to 10 ms of real time for
    // work posted from other threads (replies from the network), then advances the manual clock
    // `step` seconds (timers, animations). True when `done` held.
    bool runTurns(const std::function<bool()>& done, int turns = 600, double step = 0.05);

    // The texts of the visible views (labels, button titles, text fields, pickers) in reading
    // order: top to bottom, left to right within a line. A view that shows a text stands for its
    // subviews. `root` defaults to the window.
    std::vector<std::string> texts(View* root = nullptr) const;
    // The same, one text a line.
    std::string screenText(View* root = nullptr) const;
    // The first visible view showing exactly the text, else the first whose text contains it.
    View* findView(std::string_view text, View* root = nullptr) const;
    View* findViewWithTag(int tag) const;
    template<typename T>
    T* find(View* root = nullptr) const;

    // Whether the view and its ancestors are shown and part of it lies on screen.
    bool isVisible(const View& view) const;
    // The visible views still waiting for a picture: image views whose download is under way and
    // spinning activity indicators (every picture loader shows one while it waits). Empty when
    // every picture in view has come, or failed.
    std::vector<View*> viewsAwaitingPictures() const;

    // A PNG of the window (or of one view) at scale 2.
    std::expected<void, foundation::Error> screenshot(const std::filesystem::path& path, View* view = nullptr) const;

private:
    struct Item {
        std::string text;
        Rect frame;
        View* view;
    };
    std::vector<Item> visibleItems(View* root) const;

    std::shared_ptr<Window> m_window;
};

template<typename T>
T* TestDriver::find(View* root) const
{
    std::vector<View*> stack{root ? root : m_window.get()};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        if (auto* match = dynamic_cast<T*>(v))
            return match;
        for (auto it = v->subviews().rbegin(); it != v->subviews().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

} // namespace ui
