#pragma once
// What a tab bar controller asks and tells about the user choosing a tab. Called on the main
// thread; a selection made in code (setSelectedIndex) is neither asked about nor reported.

namespace ui {

class TabBarController;
class ViewController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;

    // False keeps the current tab. `viewController` is nullptr for a tab without a screen.
    virtual bool shouldSelectViewController(TabBarController* tabBarController, ViewController* viewController)
    {
        return true;
    }
    virtual void didSelectViewController(TabBarController* tabBarController, ViewController* viewController) {}
};

} // namespace ui
