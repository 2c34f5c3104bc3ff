/*
 * Acts on a window through touches and the first responder, and reads back what it shows by
 * walking the view tree. Actions that reach their target end in runUntilIdle(), which also lays
 * the window out, so the next call sees the settled screen. The text queries all rest on
 * visibleItems(): it collects the texts, cuts away what is clipped or hidden, and sorts them into
 * reading order; tapText() uses the same search to find its target.
 */
#include "platform/testing/TestDriver.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageViewDownload.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// One UTF-8 character at a time, as keys arrive.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 stay together as one
    // key. The first byte is taken whatever it is, so malformed text still moves the loop on. The
    // pieces point into the text and must not outlive it.
    while (i < text.size()) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80)
            ++n;
        result.push_back(text.substr(i, n));
        i += n;
    }
    return result;
}

} // namespace

TestDriver::TestDriver(std::shared_ptr<Window> window)
    : m_window(std::move(window))
{
}

bool TestDriver::tap(View& view)
{
    m_window->layoutIfNeeded();
    Point centre = view.convertPoint(view.bounds().center(), nullptr);
    View* hit = m_window->hitTest(centre);
    // A view that takes no touches itself (a button's title) is reached through its container.
    bool reaches = hit && (hit->isDescendantOf(&view) || (!view.isUserInteractionEnabled() && view.isDescendantOf(hit)));
    // The answer is worked out before the touch is sent, because handling the tap may remove the
    // view or cover it.
    tap(centre);
    return reaches;
}

bool TestDriver::tap(Point windowPoint)
{
    auto touch = m_window->beginTouch(windowPoint);
    if (touch)
        m_window->endTouch(touch, windowPoint);
    runUntilIdle();
    return touch != nullptr;
}

bool TestDriver::tapText(std::string_view text)
{
    View* view = findView(text);
    return view && tap(*view);
}

void TestDriver::swipe(View& view, Point from, Point to, double seconds, int steps)
{
    m_window->layoutIfNeeded();
    // At least one step, as the count is a divisor below.
    steps = std::max(1, steps);
    auto touch = m_window->beginTouch(view.convertPoint(from, nullptr));
    if (!touch)
        return;
    bool manual = foundation::Clock::isManual();
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move, so the moves have distinct times: 0.15 seconds in 8 steps
        // is 0.01875 each. At the last step t is 1, which puts the finger exactly on the end
        // point.
        if (manual)
            foundation::RunLoop::main().advance(seconds / steps);
        double t = double(i) / steps;
        Point p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        // Converted anew at each step, because the view may shift while it is being dragged.
        m_window->moveTouch(touch, view.convertPoint(p, nullptr));
    }
    m_window->endTouch(touch, view.convertPoint(to, nullptr));
    runUntilIdle();
}

bool TestDriver::type(std::string_view text)
{
    for (std::string_view key : characters(text)) {
        // Looked up for each key, since inserting one may move the focus. If the focus is lost
        // midway, the keys already typed stay and the result is false.
        Responder* responder = Responder::currentFirstResponder();
        if (!responder)
            return false;
        responder->insertText(key);
    }
    runUntilIdle();
    return true;
}

bool TestDriver::pressReturn()
{
    Responder* responder = Responder::currentFirstResponder();
    if (!responder)
        return false;
    responder->insertText("\n");
    runUntilIdle();
    return true;
}

bool TestDriver::deleteBackward(int times)
{
    for (int i = 0; i < times; ++i) {
        Responder* responder = Responder::currentFirstResponder();
        if (!responder)
            return false;
        responder->deleteBackward();
    }
    runUntilIdle();
    return true;
}

void TestDriver::runUntilIdle()
{
    foundation::RunLoop::main().runUntilIdle();
    m_window->layoutIfNeeded();
}

void TestDriver::advance(double seconds)
{
    foundation::RunLoop::main().advance(seconds);
    m_window->layoutIfNeeded();
}

bool TestDriver::runTurns(const std::function<bool()>& done, int turns, double step)
{
    for (int i = 0; i < turns && !done(); ++i) {
        // The condition never holds, so this wait ends by its time limit. With the defaults, 600
        // turns of 0.05 seconds cover 30 seconds on the manual clock.
        foundation::RunLoop::main().runUntil([] { return false; }, 0.01);
        advance(step);
    }
    // Asked again after the last turn, so success there still counts; done() must therefore bear
    // repeated calls.
    return done();
}

bool TestDriver::isVisible(const View& view) const
{
    Rect visible = m_window->bounds();
    for (const View* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01)
            return false;
        if (v->clipsToBounds())
            visible = visible.intersection(v->convertRect(v->bounds(), nullptr));
    }
    Rect frame = view.convertRect(view.bounds(), nullptr);
    // A view without area cannot intersect anything, so it counts as visible when its origin lies
    // in the visible part.
    return view.isDescendantOf(m_window.get()) && (frame.intersects(visible) || (frame.isEmpty() && visible.contains(frame.origin)));
}

std::vector<View*> TestDriver::viewsAwaitingPictures() const
{
    m_window->layoutIfNeeded();
    std::vector<View*> waiting;
    std::vector<View*> stack{m_window.get()};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        // Skipping here drops the whole subtree, as a hidden view hides its children. Clipping by
        // ancestors is left to isVisible().
        if (v->isHidden() || v->alpha() < 0.01)
            continue;
        auto* picture = dynamic_cast<ImageView*>(v);
        auto* spinner = dynamic_cast<ActivityIndicatorView*>(v);
        if (((picture && isImageLoadUnderWay(*picture)) || (spinner && spinner->isAnimating())) && isVisible(*v))
            waiting.push_back(v);
        const auto& children = v->subviews();
        for (auto it = children.rbegin(); it != children.rend(); ++it) // in tree order
            stack.push_back(it->get());
    }
    return waiting;
}

std::vector<TestDriver::Item> TestDriver::visibleItems(View* root) const
{
    m_window->layoutIfNeeded();
    std::vector<Item> items;
    // Depth first with the visible part of the window (in window coordinates) narrowed by clipping.
    struct Step {
        View* view;
        Rect visible;
    };
    View* start = root ? root : m_window.get();
    Rect visible = m_window->bounds();
    // Starting below the window, the walk still has to respect the clipping of the views above,
    // such as a scrolled container around the root.
    for (const View* v = start; v; v = v->superview())
        if (v->clipsToBounds())
            visible = visible.intersection(v->convertRect(v->bounds(), nullptr));
    std::vector<Step> stack{{start, visible}};
    while (!stack.empty()) {
        Step step = stack.back();
        stack.pop_back();
        View* v = step.view;
        if (v->isHidden() || v->alpha() < 0.01)
            continue;
        Rect frame = v->convertRect(v->bounds(), nullptr);
        Rect area = v->clipsToBounds() ? step.visible.intersection(frame) : step.visible;
        std::string text = v->textContent();
        if (!text.empty()) {
            if (frame.intersects(step.visible))
                items.push_back({std::move(text), frame, v});
            continue; // the view's text stands for its subviews
        }
        // Only a clipping view can be cut off here; the subviews of another may reach outside its
        // frame and still be on screen.
        if (v->clipsToBounds() && area.isEmpty())
            continue;
        const auto& children = v->subviews();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({it->get(), area});
    }
    // Reading order: lines by vertical middle, then left to right within a line.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.frame.midY() < b.frame.midY(); });
    std::vector<Item> ordered;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= items.size(); ++i) {
        // A line is measured by its first item: with a frame from 10 to 30, an item whose middle
        // is at 28 joins it and one at 30 starts the next. The extra round at the end closes the
        // last line.
        bool newLine = i == items.size()
            || (i > lineStart && items[i].frame.midY() >= items[lineStart].frame.maxY());
        if (!newLine)
            continue;
        std::stable_sort(items.begin() + long(lineStart), items.begin() + long(i),
                         [](const Item& a, const Item& b) { return a.frame.minX() < b.frame.minX(); });
        for (std::size_t j = lineStart; j < i; ++j)
            ordered.push_back(std::move(items[j]));
        lineStart = i;
    }
    return ordered;
}

std::vector<std::string> TestDriver::texts(View* root) const
{
    std::vector<std::string> result;
    for (auto& item : visibleItems(root))
        result.push_back(std::move(item.text));
    return result;
}

std::string TestDriver::screenText(View* root) const
{
    std::string text;
    for (const auto& line : texts(root)) {
        text += line;
        text += '\n';
    }
    return text;
}

View* TestDriver::findView(std::string_view text, View* root) const
{
    auto items = visibleItems(root);
    // Exact matches are tried over all items first, so "Save" finds its own button even when "Save
    // as" comes earlier.
    for (const auto& item : items)
        if (item.text == text)
            return item.view;
    for (const auto& item : items)
        if (item.text.find(text) != std::string::npos)
            return item.view;
    return nullptr;
}

View* TestDriver::findViewWithTag(int tag) const
{
    return m_window->viewWithTag(tag);
}

std::expected<void, foundation::Error> TestDriver::screenshot(const std::filesystem::path& path, View* view) const
{
    return Renderer::writePNG(view ? *view : *m_window, path);
}

} // namespace ui
