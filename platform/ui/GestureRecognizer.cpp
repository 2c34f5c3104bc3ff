/*
 * Hands each touch to the recognizers of the touched view and its ancestors, and settles which of
 * them may recognize. routeTouch() fixes the list when a touch begins and sends later phases to
 * that same list through deliver(). The touch handlers move a recognizer on with setState(), which
 * consults the delegate and the rivals sharing its touches, then runs the actions. When the last
 * touch leaves, finishTouch() makes the recognizer ready for the next gesture.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

namespace {

// The recognizers each touch in progress was handed to, deepest view first.
struct Binding {
    // Serves only as a key for comparison. The recognizers are held weakly, so a binding does not
    // keep them alive.
    const Touch* touch;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
};

std::vector<Binding>& bindings()
{
    static std::vector<Binding> b;
    return b;
}

// The result points into the vector, so it is valid only until a binding is added or erased.
Binding* bindingOf(const Touch* touch)
{
    auto& all = bindings();
    auto it = std::find_if(all.begin(), all.end(), [&](auto& b) { return b.touch == touch; });
    return it == all.end() ? nullptr : &*it;
}

bool isTerminal(GestureRecognizerState state)
{
    return state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled
        || state == GestureRecognizerState::Failed;
}

// The consent of either delegate is enough.
bool simultaneous(GestureRecognizer& a, GestureRecognizer& b)
{
    return (a.delegate() && a.delegate()->shouldRecognizeSimultaneously(a, b))
        || (b.delegate() && b.delegate()->shouldRecognizeSimultaneously(b, a));
}

} // namespace

GestureRecognizer::GestureRecognizer(Action action)
{
    addTarget(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(Action action)
{
    if (action)
        m_actions.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // A gesture under way is cancelled and its actions hear of it; one still waiting on a touch
    // fails silently.
    if (!enabled && (m_state == State::Began || m_state == State::Changed))
        setState(State::Cancelled);
    else if (!enabled && m_state == State::Possible && !m_touches.empty())
        m_state = State::Failed;
}

Point GestureRecognizer::locationInView(const View* view) const
{
    // The location is the average of the touches: (10, 20) and (30, 40) give (20, 30). Without
    // touches it is the origin.
    if (m_touches.empty())
        return {};
    Point sum;
    for (auto& touch : m_touches)
        sum = sum + touch->locationInView(view);
    double n = double(m_touches.size());
    return {sum.x / n, sum.y / n};
}

void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    setState(m_state == State::Began || m_state == State::Changed ? State::Cancelled : State::Failed);
}

bool GestureRecognizer::canBegin()
{
    return !m_delegate || m_delegate->gestureRecognizerShouldBegin(*this);
}

// Calls fn for every other recognizer that shares a touch with this one.
template<typename Fn>
static void forEachRival(GestureRecognizer& self, const TouchSet& touches, Fn fn)
{
    // Starting with itself in the list keeps it from being its own rival, and a rival sharing two
    // touches is still visited once.
    std::vector<GestureRecognizer*> seen{&self};
    for (auto& touch : touches) {
        Binding* binding = bindingOf(touch.get());
        if (!binding)
            continue;
        for (auto& weak : binding->recognizers) {
            auto other = weak.lock();
            if (!other || std::find(seen.begin(), seen.end(), other.get()) != seen.end())
                continue;
            seen.push_back(other.get());
            fn(*other);
        }
    }
}

bool GestureRecognizer::canRecognizeAlongside()
{
    bool alone = true;
    forEachRival(*this, m_touches, [&](GestureRecognizer& other) {
        // A rival that recognized first blocks this one unless a delegate allows both. A failed
        // rival no longer counts.
        if (other.m_recognized && other.m_state != State::Failed && !simultaneous(*this, other))
            alone = false;
    });
    return alone;
}

void GestureRecognizer::failOthers()
{
    forEachRival(*this, m_touches, [&](GestureRecognizer& other) {
        if (other.m_state == State::Possible && !simultaneous(*this, other))
            other.m_state = State::Failed;
    });
}

void GestureRecognizer::setState(State state)
{
    // A final state holds until the recognizer is made ready again. Repeating a state does
    // nothing, except Changed, which reports every further movement.
    if (isTerminal(m_state) || (state == m_state && state != State::Changed))
        return;
    if (m_state == State::Possible && (state == State::Began || state == State::Ended)) {
        // Being refused by the delegate or by a rival ends in Failed, and no action runs.
        if (!canBegin() || !canRecognizeAlongside()) {
            m_state = State::Failed;
            return;
        }
        // Stays set through Changed and Ended, so routeTouch() can still claim the touch in its
        // last phase.
        m_recognized = true;
        m_state = state;
        failOthers();
    } else if (state == State::Changed && m_state == State::Possible) {
        return; // nothing began
    } else {
        m_state = state;
    }
    if (state == State::Failed || state == State::Possible)
        return;
    // An action may release the last outside reference to this recognizer; this one keeps it alive
    // until the loop is done.
    auto keepAlive = weak_from_this().lock();
    auto actions = m_actions; // an action may add targets
    for (auto& action : actions)
        action(*this);
}

void GestureRecognizer::deliver(GestureRecognizer& r, Touch& touch, const Event& event)
{
    // An event may carry several touches, but the handlers get just the one being routed. If the
    // event does not list it, nothing is delivered.
    TouchSet one;
    for (auto& t : event.allTouches())
        if (t.get() == &touch)
            one.push_back(t);
    if (one.empty())
        return;
    switch (touch.phase()) {
    case TouchPhase::Began:
        // A finished recognizer starts over only when it holds no touches. While an earlier finger
        // is still down, a new one cannot revive it.
        if (isTerminal(r.m_state) && r.m_touches.empty()) {
            r.reset();
            r.m_state = State::Possible;
            r.m_recognized = false;
        }
        if (isTerminal(r.m_state))
            return;
        // Added before the handler runs, so locationInView() already includes the new touch.
        r.m_touches.push_back(one.front());
        r.touchesBegan(one, event);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!isTerminal(r.m_state))
            r.touchesMoved(one, event);
        break;
    case TouchPhase::Ended:
        if (!isTerminal(r.m_state))
            r.touchesEnded(one, event);
        break;
    case TouchPhase::Cancelled:
        if (!isTerminal(r.m_state))
            r.touchesCancelled(one, event);
        break;
    }
}

void GestureRecognizer::finishTouch(const Touch& touch)
{
    std::erase_if(m_touches, [&](auto& t) { return t.get() == &touch; });
    if (!m_touches.empty())
        return;
    // The state is settled before reset() runs, and only then returns to Possible. A gesture still
    // under way is cancelled through setState(), so its actions learn that it is over.
    if (m_state == State::Possible)
        m_state = State::Failed;
    else if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    reset();
    m_state = State::Possible;
    m_recognized = false;
}

bool GestureRecognizer::routeTouch(Touch& touch, const Event& event)
{
    if (touch.phase() == TouchPhase::Began) {
        Binding binding{&touch, {}};
        // Walking up from the touched view puts the deepest recognizers first, and delivery keeps
        // that order.
        for (View* v = touch.view(); v; v = v->superview())
            for (auto& r : v->gestureRecognizers())
                if (r->m_enabled && (!r->m_delegate || r->m_delegate->shouldReceiveTouch(*r, touch)))
                    binding.recognizers.push_back(r);
        // A touch that never ended (a driver that gave up on it) must not stand in for this one.
        std::erase_if(bindings(), [&](auto& b) { return b.touch == &touch; });
        if (binding.recognizers.empty())
            return false;
        bindings().push_back(std::move(binding));
    }
    Binding* binding = bindingOf(&touch);
    if (!binding)
        return false;
    // Strong references are taken before delivery, because an action may release a recognizer that
    // is still due its turn.
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    for (auto& weak : binding->recognizers)
        if (auto r = weak.lock())
            recognizers.push_back(std::move(r));

    bool take = false;
    for (auto& r : recognizers)
        deliver(*r, touch, event);
    // Read after all have seen the touch and before finishTouch() clears m_recognized, or the
    // final phase would never be claimed.
    for (auto& r : recognizers)
        take = take || (r->m_recognized && r->m_state != State::Failed && r->m_cancelsTouchesInView);

    if (touch.phase() == TouchPhase::Ended || touch.phase() == TouchPhase::Cancelled) {
        for (auto& r : recognizers)
            r->finishTouch(touch);
        std::erase_if(bindings(), [&](auto& b) { return b.touch == &touch; });
    }
    return take;
}

} // namespace ui
