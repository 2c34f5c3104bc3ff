#pragma once
// What a gesture recognizer may ask of its delegate; every answer has a default. Main thread only;
// the delegate is not owned (its owner clears it before it dies).

namespace ui {

class GestureRecognizer;
class Touch;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;

    // Asked when the recognizer would begin (or recognize); false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    // Asked when a touch starts on the recognizer's view; false keeps the touch from it.
    virtual bool shouldReceiveTouch(GestureRecognizer& recognizer, Touch& touch) { return true; }
    // Whether both may recognize over the same touches; otherwise the first to recognize wins.
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer& recognizer, GestureRecognizer& other)
    {
        return false;
    }
};

} // namespace ui
