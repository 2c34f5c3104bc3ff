#pragma once
// A tablet content screen whose content is not in this version yet: the screen grey under a top
// bar with the menu button at the left and the screen's title in the middle. Main thread only;
// make it with std::make_shared.

#include "core/iPadTabViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class iPadPendingScreen : public iPadTabViewController {
public:
    static constexpr double StatusBarHeight = 20;
    static constexpr double BarHeight = 44;

    // `nibName` is the interface file the finished screen will use; `titleKey` a localized key.
    iPadPendingScreen(std::string nibName, std::string titleKey);

    void loadView() override;
    void viewDidLoad() override;

    // Three bars: the tablet's sign for the side menu.
    static std::shared_ptr<ui::Image> menuSign();

    const std::string& titleKey() const { return m_titleKey; }
    const std::shared_ptr<ui::View>& topBar() const { return m_topBar; }
    const std::shared_ptr<ui::Button>& menuButton() const { return m_menuButton; }

private:
    std::string m_titleKey;
    std::shared_ptr<ui::View> m_topBar;
    std::shared_ptr<ui::Button> m_menuButton;
};
