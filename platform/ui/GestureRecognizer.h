#pragma once
// The base of gesture recognizers: a state machine (Possible, then Began/Changed/Ended or
// Cancelled for continuous gestures, Ended at once for discrete ones, or Failed) fed with the
// touches of its view and the view's descendants, and target actions called at each step.
// Main thread only. Views keep their recognizers (View::addGestureRecognizer); targets are
// callbacks, and whatever they capture must outlive the recognizer or be cleared.
//
// Every window routes its touches here (routeTouch) before the touched view sees them. A
// recognizer that begins or recognizes takes its touches from the view (the view gets
// touchesCancelled) unless cancelsTouchesInView is off, and makes the other recognizers on the
// same touches fail unless a delegate lets both recognize.

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Event;
class GestureRecognizerDelegate;
class Touch;
class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using State = GestureRecognizerState;
    using Action = std::function<void(GestureRecognizer& recognizer)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void addTarget(Action action);
    void removeAllTargets() { m_actions.clear(); }

    State state() const { return m_state; }
    // The view the recognizer is attached to (View::addGestureRecognizer sets it).
    View* view() const { return m_view; }
    void setView(View* view) { m_view = view; }

    bool isEnabled() const { return m_enabled; }
    // Turning a recognizer off in the middle of a gesture cancels the gesture.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    GestureRecognizerDelegate* delegate() const { return m_delegate; }
    void setDelegate(GestureRecognizerDelegate* delegate) { m_delegate = delegate; }

    // Where the gesture is: the centre of its touches, in the view's coordinates (nullptr: window).
    Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return m_touches.size(); }

    // A window's touch hook: hands the touch to the recognizers of its view and the view's
    // ancestors; true when a recognizer has taken the touch from the view.
    static bool routeTouch(Touch& touch, const Event& event);

protected:
    virtual void touchesBegan(const TouchSet& touches, const Event& event) {}
    virtual void touchesMoved(const TouchSet& touches, const Event& event) {}
    virtual void touchesEnded(const TouchSet& touches, const Event& event) {}
    // The default ends a running gesture as Cancelled and a possible one as Failed.
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to Possible after a gesture; subclasses forget what they tracked.
    virtual void reset() {}
    // Whether the gesture may begin now; the default asks the delegate.
    virtual bool canBegin();

    // Subclasses move the machine; Began or Ended from Possible is recognition (and may fail
    // instead, see canBegin). Targets hear Began, Changed, Ended and Cancelled.
    void setState(State state);
    const TouchSet& touches() const { return m_touches; }

private:
    bool canRecognizeAlongside();
    void failOthers();
    void finishTouch(const Touch& touch);
    static void deliver(GestureRecognizer& recognizer, Touch& touch, const Event& event);

    std::vector<Action> m_actions;
    State m_state = State::Possible;
    View* m_view = nullptr;
    GestureRecognizerDelegate* m_delegate = nullptr;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    bool m_recognized = false; // began or recognized during the current touches
    TouchSet m_touches;
};

} // namespace ui
