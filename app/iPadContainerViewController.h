#pragma once
// The tablet's root screen: it shows one of seven content screens (flights, travel, restaurants,
// shopping, offers, the magazine page, early booking) over its whole area and keeps the side menu
// 205 points wide out of sight at its left edge. The menu slides in over a dark cover when a
// content screen's menu button asks (toggleMenu) or when the user drags it in anywhere; choosing a
// row swaps the content, opens the map, or (messages) a popover beside the menu. Main thread only;
// the launch handler keeps it, with its menu and content screens, for the life of the program.

#include "app/MenuControllerDelegate.h"
#include "app/iPadMenuViewController.h"
#include "core/BaseViewController.h"
#include "core/TabletShell.h"
#include "flights/iPadFlightViewController.h"
#include "info/WebViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "shopping/DawnpassViewController.h"
#include "shopping/iPadPromotionsViewController.h"
#include "shopping/iPadShoppingViewController.h"
#include "transport/iPadToFromViewController.h"

#include <memory>
#include <optional>
#include <string>

class iPadContainerViewController : public BaseViewController,
                                    public MenuControllerDelegate,
                                    public ui::GestureRecognizerDelegate,
                                    public MenuToggling {
public:
    static constexpr double MenuWidth = 205;
    static constexpr double CoverAlpha = 0.7;
    // A full stroke of the menu, in seconds.
    static constexpr double MenuDuration = 0.18;

    iPadContainerViewController();

    void viewDidLoad() override;

    // Closes the menu when it is shown, else opens it (as menuShown was before any running slide).
    void toggleMenu() override;
    void showMenu() { showMenu(MenuDuration); }
    void hideMenu() { hideMenu(MenuDuration); }
    void showMenu(double duration);
    void hideMenu(double duration);

    // The row actions: content rows swap the screen (offers also count as seen), the map row opens
    // the map over everything, the magazine row logs its event; messages and unknown rows do nothing.
    void menuItemSelected(int row) override;
    void swipeLeft() override { hideMenu(); }
    // Closes the menu when it is shown, then swaps.
    void switchToNewViewController(const std::shared_ptr<ui::ViewController>& controller);
    // Takes the current screen out (also when it is the new one, which comes back in) and shows the
    // new one under the cover, the close button and the menu.
    void setNewController(const std::shared_ptr<ui::ViewController>& controller);

    // Count badges of the menu's messages and offers rows; nullopt hides the badge.
    void updateMessagesBadge(const std::optional<std::string>& text);
    void updatePromotionsBadge(const std::optional<std::string>& text);

    // The menu follows a horizontal drag one to one and, when the finger lifts, ends the slide in
    // the direction of the last movement at the speed of a full stroke.
    void handleGesture(ui::PanGestureRecognizer& recognizer);
    // Places the menu `offset` points out (0 closed, 205 open) and dims the cover to match.
    void dragView(int direction, double offset);

    const std::shared_ptr<iPadMenuViewController>& menuViewController() const { return m_menuViewController; }
    const std::shared_ptr<ui::ViewController>& currentViewController() const { return m_currentViewController; }
    const std::shared_ptr<ui::View>& coverView() const { return m_coverView; }
    const std::shared_ptr<ui::Button>& closeMenuButton() const { return m_closeMenuButton; }
    bool menuShown() const { return m_menuShown; }
    // 1 while the drag's finger last moved right, 0 while it last moved left.
    int direction() const { return m_direction; }
    double delta() const { return m_delta; }

    const std::shared_ptr<iPadFlightViewController>& flightViewController() const { return m_flightViewController; }
    const std::shared_ptr<iPadToFromViewController>& toFromViewController() const { return m_toFromViewController; }
    const std::shared_ptr<iPadShoppingViewController>& restaurantsViewController() const
    {
        return m_restaurantsViewController;
    }
    const std::shared_ptr<iPadShoppingViewController>& shoppingViewController() const { return m_shoppingViewController; }
    const std::shared_ptr<iPadPromotionsViewController>& promotionsViewController() const
    {
        return m_promotionsViewController;
    }
    const std::shared_ptr<WebViewController>& mallpaperViewController() const { return m_mallpaperViewController; }
    const std::shared_ptr<DawnpassViewController>& dawnpassViewController() const { return m_dawnpassViewController; }

private:
    void makeContentScreens();
    void addMenu();
    void openMap();
    // Whether the children's appearance is to be told here (the container is on screen).
    bool isOnScreen() const;

    std::shared_ptr<iPadMenuViewController> m_menuViewController;
    std::shared_ptr<ui::ViewController> m_currentViewController;
    std::shared_ptr<ui::View> m_coverView;
    std::shared_ptr<ui::Button> m_closeMenuButton;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
    bool m_menuShown = false;
    double m_startPoint = 0;
    double m_delta = 0;
    double m_delta2 = 0;
    int m_direction = 0;

    std::shared_ptr<iPadFlightViewController> m_flightViewController;
    std::shared_ptr<iPadToFromViewController> m_toFromViewController;
    std::shared_ptr<iPadShoppingViewController> m_restaurantsViewController;
    std::shared_ptr<iPadShoppingViewController> m_shoppingViewController;
    std::shared_ptr<iPadPromotionsViewController> m_promotionsViewController;
    std::shared_ptr<WebViewController> m_mallpaperViewController;
    std::shared_ptr<DawnpassViewController> m_dawnpassViewController;
    foundation::ScopedDelegation m_menuDelegation;
    foundation::ScopedDelegation m_panDelegation;
    foundation::ScopedDelegation m_closeMenuTarget;
};
