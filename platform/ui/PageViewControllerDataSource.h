#pragma once
// Where a page view controller gets the pages next to the one it shows while the user swipes.
// nullptr means there is no page that way. Main thread only; not owned by the page controller.

#include <memory>

namespace ui {

class PageViewController;
class ViewController;

class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;

    virtual std::shared_ptr<ViewController> viewControllerBeforeViewController(PageViewController& pageViewController,
                                                                               ViewController& viewController) = 0;
    virtual std::shared_ptr<ViewController> viewControllerAfterViewController(PageViewController& pageViewController,
                                                                              ViewController& viewController) = 0;
};

} // namespace ui
