/*
 * Touches climb the nextResponder() chain until an override keeps them or the chain ends; named
 * actions climb it too, stopping at the first taker. One static pointer, shared by all responders,
 * holds the first responder. Becoming and resigning check permission first, then
 * changeFirstResponder stores the pointer before it calls the hook.
 */
#include "platform/ui/Responder.h"

namespace ui {

namespace {
Responder::FirstResponderHook& hook()
{
    static Responder::FirstResponderHook h;
    return h;
}
} // namespace

Responder::~Responder()
{
    // The derived part is already destroyed here, so the hook may use `previous` only as a plain
    // Responder.
    if (s_firstResponder == this)
        changeFirstResponder(nullptr);
}

void Responder::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextResponder())
        next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextResponder())
        next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextResponder())
        next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (auto* next = nextResponder())
        next->touchesCancelled(touches, event);
}

bool Responder::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // With the default resign, a handover from A to B calls the hook twice: (A, null), then (null,
    // B).
    if (s_firstResponder && !s_firstResponder->resignFirstResponder())
        return false;
    changeFirstResponder(this);
    return true;
}

bool Responder::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (!canResignFirstResponder())
        return false;
    changeFirstResponder(nullptr);
    return true;
}

void Responder::setFirstResponderHook(FirstResponderHook h)
{
    hook() = std::move(h);
}

void Responder::changeFirstResponder(Responder* next)
{
    Responder* previous = s_firstResponder;
    s_firstResponder = next;
    if (hook())
        hook()(previous, next);
}

} // namespace ui

namespace ui {

bool Responder::sendAction(std::string_view name, Responder& sender)
{
    for (Responder* responder = this; responder; responder = responder->nextResponder()) {
        if (responder->respondToAction(name, sender))
            return true;
    }
    return false;
}

} // namespace ui
