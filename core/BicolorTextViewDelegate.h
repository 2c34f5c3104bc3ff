#pragma once
// Told when the tappable second text of a two-colour text is pressed. Main thread only.

class BicolorTextView;

class BicolorTextViewDelegate {
public:
    virtual ~BicolorTextViewDelegate() = default;
    virtual void pressedOnSecondLabel(BicolorTextView* view) = 0;
};
