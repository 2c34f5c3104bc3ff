#pragma once
// What a window needs of the controller at its root: the controller's view and its appearance
// calls. ui::ViewController derives from it. Main thread only.

#include "platform/ui/Responder.h"

#include <memory>

namespace ui {

class View;

class ViewControllerBase : public Responder {
public:
    // The controller's root view, made on first use.
    virtual std::shared_ptr<View> view() = 0;

    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}

    // The appearance sequence as windows and containers drive it: begin calls the will-method,
    // end the matching did-method. ui::ViewController adds state and forwarding to its children.
    virtual void beginAppearanceTransition(bool isAppearing, bool animated)
    {
        m_transitionAppearing = isAppearing;
        m_transitionAnimated = animated;
        isAppearing ? viewWillAppear(animated) : viewWillDisappear(animated);
    }
    virtual void endAppearanceTransition()
    {
        m_transitionAppearing ? viewDidAppear(m_transitionAnimated) : viewDidDisappear(m_transitionAnimated);
    }

    // Around each layout pass of the controller's view (View::layoutIfNeeded calls them).
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

private:
    bool m_transitionAppearing = false;
    bool m_transitionAnimated = false;
};

} // namespace ui
