#pragma once
// The on-screen keyboard as screens see it: it comes up when a view becomes the first responder
// and goes when none is left, and each change is announced through
// foundation::NotificationCenter with the keyboard's frames (in window coordinates) and the
// duration of its slide in the user info. Main thread only; nothing is drawn for it.

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace ui {

class View;

class Keyboard {
public:
    static constexpr const char* WillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* DidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* WillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* DidHideNotification = "UIKeyboardDidHideNotification";
    // User-info keys: frames as dictionaries of "x", "y", "width" and "height" (read them with
    // rectValue), the duration in seconds, the curve as an int of ui::AnimationCurve.
    static constexpr const char* FrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* FrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* AnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* AnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

    static constexpr double animationDuration = 0.25;
    static constexpr double phoneHeight = 216;
    static constexpr double tabletHeight = 264;

    // Follows the first responder from now on (every window calls it; calling again is harmless).
    static void install();

    // Brings the keyboard up under the view's window (the key window when the view has none).
    static void show(const View* view);
    static void hide();
    static bool isVisible();
    // Where the keyboard is (or would be) in its window.
    static Rect frame();

    static Rect rectValue(const foundation::Value& value);
    // Read from a keyboard notice: where the keyboard ends up, and how long it takes to get there.
    static Rect endFrameOf(const foundation::Notification& notification);
    static double durationOf(const foundation::Notification& notification);
};

} // namespace ui
