#pragma once
// An object that receives touches and text: views, and through them their controllers.
// Main thread only. At most one responder at a time is the first responder (the one that
// receives typed text); it is forgotten when it dies.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Touch;
class Event;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

// Where a caret key moves the caret: a character back or on, or to either end of the line.
enum class CaretMove { Left, Right, Home, End };

class Responder {
public:
    Responder() = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    virtual ~Responder();

    // Where unhandled touches go next: a view's controller, else its superview.
    virtual Responder* nextResponder() const { return nullptr; }

    // The defaults pass the touches on to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Both return whether the change happened; the previous first responder is asked to resign.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return s_firstResponder == this; }
    static Responder* currentFirstResponder() { return s_firstResponder; }

    // Text input reaching the first responder (keyboard, test driver). Return is "\n".
    virtual void insertText(std::string_view text) {}
    virtual void deleteBackward() {}
    // The editing keys of a desktop keyboard (window front end). Typed text and deletions replace
    // the selection.
    virtual void moveCaret(CaretMove move) {}
    virtual void deleteForward() {}
    virtual void selectAll() {}
    // What copying takes: the selected text, or nothing (no selection, or secret text).
    virtual std::string selectedText() const { return {}; }

    // Named actions ("noteClick:") sent up the chain: the first responder from this one on whose
    // respondToAction takes the name handles it; sendAction tells whether one did.
    virtual bool respondToAction(std::string_view name, Responder& sender) { return false; }
    bool sendAction(std::string_view name, Responder& sender);

    // Told of every change of first responder (keyboard notices hang off this).
    using FirstResponderHook = std::function<void(Responder* previous, Responder* current)>;
    static void setFirstResponderHook(FirstResponderHook hook);

private:
    static void changeFirstResponder(Responder* next);
    static inline Responder* s_firstResponder = nullptr;
};

} // namespace ui
