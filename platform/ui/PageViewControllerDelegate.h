#pragma once
// What a page view controller tells its delegate about swipes (not about pages set in code).
// Main thread only; not owned by the page controller.

#include <memory>
#include <vector>

namespace ui {

class PageViewController;
class ViewController;

class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;

    // A swipe has started to bring in these pages.
    virtual void willTransitionToViewControllers(PageViewController& pageViewController,
                                                 const std::vector<std::shared_ptr<ViewController>>& pending)
    {
    }
    // The swipe is over: completed when the new pages stayed, otherwise the previous ones are back.
    virtual void didFinishAnimating(PageViewController& pageViewController, bool finished,
                                    const std::vector<std::shared_ptr<ViewController>>& previousViewControllers,
                                    bool completed)
    {
    }
};

} // namespace ui
