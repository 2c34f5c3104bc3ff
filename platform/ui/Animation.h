#pragma once
// Block animations of views: the block sets the end values of frames, bounds origins and alphas;
// each changed view is put back where it was and moved to its end values over the duration, in
// steps from a Common-mode run-loop timer (about 60 a second) that reads foundation::Clock, so a
// manual clock and RunLoop::advance drive animations in tests. Main thread only.
//
// A view that is animated again takes its new animation from where it is, and the old
// animation's completion gets finished == false. A value set on a view directly (outside a block)
// while it moves: an alpha stops the fade there (finished == false); of its geometry (frame x, y,
// width, height and bounds origin), each value the caller changed is taken at once and becomes
// the animation's end, and each value left as it was goes on to its end. So scrolling a view
// (its bounds origin) leaves a slide of its size or position running, and a view never stays
// somewhere between an animation's start and end. Completions run from the run loop, never inside
// the call that started or interrupted the animation. A block that changes nothing animatable
// completes at once (on the next pass of the loop), whatever the duration.

#include "platform/ui/Geometry.h"

#include <functional>
#include <memory>

namespace ui {

class View;

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// A running value animation (Animation::run); cancel() stops it where it is.
class AnimationHandle {
public:
    virtual ~AnimationHandle() = default;
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;
};

class Animation {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, double delay, AnimationCurve curve, const Block& animations,
                        Completion completion = {});
    // Ease-in-out, no delay.
    static void animate(double duration, const Block& animations, Completion completion = {});

    // Cross-dissolve: what the view shows before the block fades into what it shows after it.
    static void transition(View& view, double duration, const Block& animations, Completion completion = {});

    // Calls step with the eased progress (0 to 1) on every frame, last with 1, then completion(true);
    // cancel() calls completion(false) from the run loop and no further step.
    static std::shared_ptr<AnimationHandle> run(double duration, AnimationCurve curve,
                                                std::function<void(double progress)> step,
                                                Completion completion = {});

    // Whether a block animation is moving the view now.
    static bool isAnimating(const View& view);
    // Stops the block animations moving the view (not those of its subviews) and leaves it at their
    // end values, as the block set them; their completions get finished == false.
    static void removeAllAnimations(View& view);

    // The eased fraction of a curve at time fraction t in 0...1.
    static double ease(AnimationCurve curve, double t);

    static constexpr double frameInterval = 1.0 / 60;
};

} // namespace ui
