#pragma once
// What a scroll view tells its delegate as it moves; every call has an empty default. Main
// thread only; the delegate is not owned (its owner clears it before it dies).

namespace ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // After every change of the content offset, by a drag, an animation or code.
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
    // willDecelerate: the content goes on moving (a flick, a page snap or a bounce back).
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) {}
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
    // After setContentOffset(..., true) or scrollRectToVisible(..., true) has arrived.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
};

} // namespace ui
