#pragma once
// Shows one page (a child controller) at a time: pages are set in code, with a slide when
// animated, or swiped through, the data source giving the neighbours and the delegate hearing
// how each swipe ended. A swipe that moves less than half a page and is no flick falls back.
// Main thread only. The pages shown are children, owned; data source and delegate are not.

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace ui {

class PageViewControllerDataSource;
class PageViewControllerDelegate;
class PanGestureRecognizer;

enum class PageViewControllerTransitionStyle { PageCurl, Scroll };
enum class PageViewControllerNavigationOrientation { Horizontal, Vertical };
enum class PageViewControllerNavigationDirection { Forward, Reverse };

class PageViewController : public ViewController {
public:
    using Completion = std::function<void(bool finished)>;

    PageViewController(PageViewControllerTransitionStyle style = PageViewControllerTransitionStyle::Scroll,
                       PageViewControllerNavigationOrientation orientation =
                           PageViewControllerNavigationOrientation::Horizontal);
    ~PageViewController() override;

    PageViewControllerTransitionStyle transitionStyle() const { return m_style; }
    PageViewControllerNavigationOrientation navigationOrientation() const { return m_orientation; }

    // The page shown (one), empty before the first is set.
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_pages; }
    // Shows the first of the controllers; the completion hears whether it got there.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            PageViewControllerNavigationDirection direction, bool animated, Completion completion = {});

    PageViewControllerDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(PageViewControllerDataSource* dataSource) { m_dataSource = dataSource; }
    PageViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PageViewControllerDelegate* delegate) { m_delegate = delegate; }
    PanGestureRecognizer* panGestureRecognizer() const { return m_pan.get(); }

    void loadView() override;
    void viewDidLayoutSubviews() override;

    static constexpr double transitionDuration = 0.3;
    // A swipe faster than this (points per second) turns the page whatever its length.
    static constexpr double flickVelocity = 300;

private:
    void handlePan();
    double along(Point p) const;
    Rect pageFrame(double offset) const;
    void place(const std::shared_ptr<ViewController>& page, double offset);
    void beginPage(const std::shared_ptr<ViewController>& page);
    void finishSwipe(bool completed);
    void finishPending();

    PageViewControllerTransitionStyle m_style;
    PageViewControllerNavigationOrientation m_orientation;
    std::vector<std::shared_ptr<ViewController>> m_pages;
    PageViewControllerDataSource* m_dataSource = nullptr;
    PageViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    // The page a swipe is bringing in, and which way (+1 forward, -1 back).
    std::shared_ptr<ViewController> m_incoming;
    int m_swipeDirection = 0;
    std::function<void()> m_pending;
};

} // namespace ui
