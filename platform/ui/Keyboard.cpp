/*
 * Turns first-responder changes into keyboard notices. The hook set by install calls show or hide,
 * which flip one shared visible flag and pass the start and end frames to announce. Both return
 * early when the flag already has the wanted value, so moving between two text views posts
 * nothing. The frames derive from the window bounds remembered at the last show, and the reading
 * helpers undo the packing done here.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

struct State {
    bool visible = false;
    // Used by frame() until a show finds a window to measure.
    Rect screen{0, 0, 320, 568};
};

State& state()
{
    static State s;
    return s;
}

foundation::Value rectDictionary(const Rect& r)
{
    return foundation::Dictionary{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

Rect shownFrame(const Rect& screen)
{
    // The width decides the height: 320x568 gives a 216-point keyboard at y = 352, 768x1024 a
    // 264-point one at y = 760.
    double height = screen.width() >= 768 ? Keyboard::tabletHeight : Keyboard::phoneHeight;
    return {0, screen.height() - height, screen.width(), height};
}

Rect hiddenFrame(const Rect& screen)
{
    // One keyboard height further down, so the top edge lies on the screen's bottom edge: y = 568
    // for 320x568.
    return shownFrame(screen).offsetBy(0, shownFrame(screen).height());
}

void announce(const char* willName, const char* didName, const Rect& begin, const Rect& end)
{
    foundation::Dictionary info{
        {Keyboard::FrameBeginUserInfoKey, rectDictionary(begin)},
        {Keyboard::FrameEndUserInfoKey, rectDictionary(end)},
        {Keyboard::AnimationDurationUserInfoKey, Keyboard::animationDuration},
        {Keyboard::AnimationCurveUserInfoKey, int(AnimationCurve::EaseInOut)},
    };
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The two notices go out back to back with the same info. Nothing waits for the duration, so
    // the "did" notice does not mark the end of an observer's animation.
    center.post(willName, nullptr, info);
    center.post(didName, nullptr, info);
}

} // namespace

void Keyboard::install()
{
    Responder::setFirstResponderHook([](Responder*, Responder* current) {
        // The cast gives null both for no responder and for a responder that is not a view, and
        // either hides the keyboard.
        if (auto* view = dynamic_cast<View*>(current))
            show(view);
        else
            hide();
    });
}

void Keyboard::show(const View* view)
{
    State& s = state();
    if (s.visible)
        return;
    Window* window = view ? view->window() : nullptr;
    if (!window)
        window = Window::keyWindow();
    // With neither a view's window nor a key window, the bounds remembered earlier stay in use.
    if (window)
        s.screen = window->bounds();
    // Set before the notices, so that an observer asking isVisible() gets the new state and a
    // nested show() returns at once.
    s.visible = true;
    announce(WillShowNotification, DidShowNotification, hiddenFrame(s.screen), shownFrame(s.screen));
}

void Keyboard::hide()
{
    State& s = state();
    if (!s.visible)
        return;
    s.visible = false;
    // Uses the bounds stored by show, so the slide begins where the earlier one ended.
    announce(WillHideNotification, DidHideNotification, shownFrame(s.screen), hiddenFrame(s.screen));
}

bool Keyboard::isVisible()
{
    return state().visible;
}

Rect Keyboard::frame()
{
    return shownFrame(state().screen);
}

Rect Keyboard::endFrameOf(const foundation::Notification& notification)
{
    auto it = notification.userInfo.find(FrameEndUserInfoKey);
    // A notice without the key yields an empty rectangle rather than an error.
    return it == notification.userInfo.end() ? Rect{} : rectValue(it->second);
}

double Keyboard::durationOf(const foundation::Notification& notification)
{
    auto it = notification.userInfo.find(AnimationDurationUserInfoKey);
    return it == notification.userInfo.end() ? 0 : it->second.doubleValue();
}

Rect Keyboard::rectValue(const foundation::Value& value)
{
    return {value["x"].doubleValue(), value["y"].doubleValue(), value["width"].doubleValue(),
            value["height"].doubleValue()};
}

} // namespace ui
