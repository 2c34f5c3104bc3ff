#pragma once
// A feature screen whose content is not in this version yet: the screen grey under a top bar with
// the screen's title and a back button. Shown as the home screen's child it closes through the home
// (also by dragging its bar down); presented modally it dismisses itself. Main thread only; make it
// with std::make_shared.

#include "core/MenuItemViewController.h"
#include "core/ScreenTopBar.h"

#include <string>

class PendingScreen : public MenuItemViewController {
public:
    // `nibName` is the interface file the finished screen will use; `titleKey` a localized key.
    PendingScreen(std::string nibName, std::string titleKey);

    void loadView() override;
    void viewDidLoad() override;
    // Back to the home screen, or out of a modal presentation.
    void dismissController() override;

    const std::string& titleKey() const { return m_titleKey; }
    const std::shared_ptr<ScreenTopBar>& topBar() const { return m_topBar; }

private:
    std::string m_titleKey;
    std::shared_ptr<ScreenTopBar> m_topBar;
};
