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
};

} // namespace ui
