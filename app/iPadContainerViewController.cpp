/*
 * Keeps four layers in one root view: the content controller's view, a dark cover, a clear close
 * button and the menu. viewDidLoad builds them in order of dependence; after that a row number
 * arriving in menuItemSelected leads to a swap in setNewController or to the map being presented.
 * Slides and drags both move the menu by its view's frame, which holds the true position, while
 * m_menuShown is written by the completion handlers of showMenu and hideMenu. A drag ends by
 * calling one of these two, so its outcome is settled in the same place.
 */
#include "app/iPadContainerViewController.h"

#include "core/StorageManager.h"
#include "map/MapInitiator.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cstdio>

namespace {

// The values are the row numbers the menu passes to menuItemSelected, so their order must match
// the Rows table in iPadMenuViewController.cpp: Promotions is 4 and Messages is 5 in both places.
enum Row { Flights, ToFrom, Restaurants, Shopping, Promotions, Messages, Map, Mallpaper, Dawnpass };

} // namespace

iPadContainerViewController::iPadContainerViewController() = default;

void iPadContainerViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto root = view();
    m_coverView = root->addSubview(std::make_shared<ui::View>(root->bounds()));
    m_coverView->setBackgroundColor(ui::Color::blackColor());
    m_coverView->setAlpha(0);
    m_coverView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    // While the menu is out, this clear button covers the content, so a touch beside the menu
    // closes it instead of reaching the screen below.
    m_closeMenuButton = root->addSubview(std::make_shared<ui::Button>(m_coverView->bounds()));
    m_closeMenuButton->setBackgroundColor(ui::Color::clearColor());
    m_closeMenuButton->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    m_closeMenuButton->setHidden(true);
    m_closeMenuTarget =
        ui::Control::addScopedTarget(m_closeMenuButton, this, [this](ui::Control&) { hideMenu(); }, ui::ControlEventTouchDown);

    makeContentScreens();
    addMenu();
    // Must come last: setNewController brings the cover, the close button and the menu's view to
    // the front, so all three have to exist by now.
    menuItemSelected(Flights);

    m_pan = std::make_shared<ui::PanGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { handleGesture(static_cast<ui::PanGestureRecognizer&>(recognizer)); });
    // The recognizer's handler captures this and its delegate is this object, so both are taken
    // off together when the delegation is released.
    m_panDelegation = foundation::ScopedDelegation(m_pan, [](ui::GestureRecognizer& alive) {
        alive.removeAllTargets();
        alive.setDelegate(nullptr);
    });
    m_pan->setDelegate(this);
    root->addGestureRecognizer(m_pan);
}

void iPadContainerViewController::makeContentScreens()
{
    // Each screen is made once and kept in its member, so choosing a row again brings back the
    // same controller with its state. Restaurants and shopping share one class and are told apart
    // by the flag.
    m_flightViewController = std::make_shared<iPadFlightViewController>("iPadFlightView");
    m_toFromViewController = std::make_shared<iPadToFromViewController>("iPadToFromView");
    m_restaurantsViewController = std::make_shared<iPadShoppingViewController>("iPadShoppingView", false);
    m_shoppingViewController = std::make_shared<iPadShoppingViewController>("iPadShoppingView", true);
    m_promotionsViewController = std::make_shared<iPadPromotionsViewController>("iPadPromotionsView");
    m_mallpaperViewController = std::make_shared<WebViewController>("WebView");
    m_mallpaperViewController->setOpenedFromiPadMenu(true);
    m_mallpaperViewController->setRequestedTitle(foundation::localizedString("home.mallpaper"));
    m_mallpaperViewController->setRequestedUrl(foundation::localizedString("home.mallpaper.url"));
    m_dawnpassViewController = std::make_shared<DawnpassViewController>();
}

void iPadContainerViewController::addMenu()
{
    m_menuViewController = std::make_shared<iPadMenuViewController>();
    m_menuDelegation = foundation::ScopedDelegation(m_menuViewController, this, &iPadMenuViewController::setDelegate);
    addChildViewController(m_menuViewController);
    auto menuView = m_menuViewController->view();
    // With x at -205 the menu ends exactly at the root's left edge; showing it only means moving x
    // to 0.
    menuView->setFrame({-MenuWidth, 0, MenuWidth, menuView->frame().height()});
    view()->addSubview(menuView);
    m_menuViewController->didMoveToParentViewController(this);
}

bool iPadContainerViewController::isOnScreen() const
{
    // This is false while viewDidLoad runs, so the first content screen is put in place without
    // appearance calls from here.
    return appearanceState() == AppearanceState::Appeared;
}

// --- Content ---

void iPadContainerViewController::menuItemSelected(int row)
{
    switch (row) {
    case Flights:
        switchToNewViewController(m_flightViewController);
        break;
    case ToFrom:
        switchToNewViewController(m_toFromViewController);
        break;
    case Restaurants:
        switchToNewViewController(m_restaurantsViewController);
        break;
    case Shopping:
        switchToNewViewController(m_shoppingViewController);
        break;
    case Promotions:
        StorageManager::sharedStorageManager().setWathPromotion();
        switchToNewViewController(m_promotionsViewController);
        break;
    // The map is presented and not swapped in, so the current content stays in place behind it and
    // an open menu is not closed.
    case Map:
        services::Analytics::logEvent("GIS_MAP_SCREEN_OPENED");
        openMap();
        break;
    case Mallpaper:
        services::Analytics::logEvent("MALLPAPER_SCREEN_OPENED");
        switchToNewViewController(m_mallpaperViewController);
        break;
    case Dawnpass:
        switchToNewViewController(m_dawnpassViewController);
        break;
    default:
        break; // the menu opens the messages itself
    }
}

void iPadContainerViewController::openMap()
{
    // The map may be delivered after this screen is gone, so the callback holds it weakly; without
    // a map nothing is presented.
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    MapInitiator::createMapController([weakSelf](std::shared_ptr<ui::ViewController> map, auto) {
        auto self = weakSelf.lock();
        if (self && map)
            self->presentViewController(std::move(map), true);
    });
}

void iPadContainerViewController::switchToNewViewController(const std::shared_ptr<ui::ViewController>& controller)
{
    if (m_menuShown)
        hideMenu();
    setNewController(controller);
}

void iPadContainerViewController::setNewController(const std::shared_ptr<ui::ViewController>& controller)
{
    // A null controller leaves the present content untouched.
    if (!controller)
        return;
    // Read once, so that each begin call below is matched by its end call and both the old and the
    // new screen are treated alike.
    const bool onScreen = isOnScreen();
    // The old child is taken out completely before the new one goes in. That order also makes it
    // work when both are the same controller, which is removed and then added again.
    if (auto old = m_currentViewController) {
        old->willMoveToParentViewController(nullptr);
        if (onScreen)
            old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        old->removeFromParentViewController();
        if (onScreen)
            old->endAppearanceTransition();
    }

    addChildViewController(controller);
    auto root = view();
    auto content = controller->view();
    content->setFrame({0, 0, root->bounds().width(), root->bounds().height()});
    if (onScreen)
        controller->beginAppearanceTransition(true, false);
    root->addSubview(content);
    controller->didMoveToParentViewController(this);
    if (onScreen)
        controller->endAppearanceTransition();
    m_currentViewController = controller;

    // From the bottom: content, cover, close button, menu.
    root->bringSubviewToFront(m_coverView.get());
    // Adding the content put it on top, and each of these calls lifts one layer above the one
    // before. The menu has to be last: under the close button, which spans the whole root, its
    // rows would get no touches.
    root->bringSubviewToFront(m_closeMenuButton.get());
    root->bringSubviewToFront(m_menuViewController->view().get());
}

// --- The menu's slides ---

void iPadContainerViewController::toggleMenu()
{
    if (m_menuShown)
        hideMenu();
    else
        showMenu();
}

// The slide starts from wherever the menu is, so it serves both a full opening and the rest of a
// drag. The animation block holds the two views themselves and needs no pointer to this screen.
void iPadContainerViewController::showMenu(double duration)
{
    auto menuView = m_menuViewController->view();
    auto cover = m_coverView;
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    ui::Animation::animate(
        duration, 0, ui::AnimationCurve::EaseOut,
        [menuView, cover] {
            menuView->setFrame({0, menuView->frame().minY(), MenuWidth, menuView->frame().height()});
            cover->setAlpha(CoverAlpha);
        },
        [weakSelf](bool) {
            if (auto self = std::static_pointer_cast<iPadContainerViewController>(weakSelf.lock())) {
                // The flag and the button change when the slide completes, not when it starts.
                self->m_menuShown = true;
                self->m_closeMenuButton->setHidden(false);
            }
        });
}

void iPadContainerViewController::hideMenu(double duration)
{
    // Hidden before the slide, unlike in showMenu, so the content can be touched again while the
    // menu is still moving out.
    m_closeMenuButton->setHidden(true);
    auto menuView = m_menuViewController->view();
    auto cover = m_coverView;
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    ui::Animation::animate(
        duration, 0, ui::AnimationCurve::EaseIn,
        [menuView, cover] {
            menuView->setFrame({-MenuWidth, menuView->frame().minY(), MenuWidth, menuView->frame().height()});
            cover->setAlpha(0);
        },
        [weakSelf](bool) {
            if (auto self = std::static_pointer_cast<iPadContainerViewController>(weakSelf.lock()))
                self->m_menuShown = false;
        });
}

void iPadContainerViewController::handleGesture(ui::PanGestureRecognizer& recognizer)
{
    auto root = view();
    const double x = recognizer.locationInView(root.get()).x;
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        m_startPoint = x;
        // How far the menu is out already, so a drag can also start from an open menu: x -205
        // gives 0, x 0 gives 205.
        m_delta = m_menuViewController->view()->frame().minX() + MenuWidth;
        m_delta2 = m_delta;
        break;
    case ui::GestureRecognizerState::Changed: {
        const double velocity = recognizer.velocityInView(root.get()).x;
        // True only when the movement changes sign against the stored direction; a velocity of 0
        // counts as leftward. The direction is kept from one drag to the next.
        const bool turned = (velocity > 0 && m_direction == 0) || (velocity <= 0 && m_direction == 1);
        if (turned) {
            m_direction = velocity > 0 ? 1 : 0;
            // The drag goes on from where the menu is.
            m_startPoint = x;
            m_delta2 = m_delta;
        }
        // Starting afresh at each turn discards what the finger overshot. A closed menu dragged
        // from x 100 to 400 stops at 205; if the turn is noticed at 390, then at 370 the menu
        // stands at 205 - 20 = 185. Measured from 100 it would still be held at 205.
        m_delta = std::clamp(m_delta2 + (x - m_startPoint), 0.0, MenuWidth);
        dragView(m_direction, m_delta);
        break;
    }
    case ui::GestureRecognizerState::Ended:
    // A cancelled drag is finished like a lifted finger, so the menu is not left partway out.
    case ui::GestureRecognizerState::Cancelled: {
        // The clamp keeps this between 0 and 1. With the menu 41 points out it is 0.2: opening
        // takes the remaining 0.8 of 0.18 s, or 0.144 s, and closing takes 0.036 s.
        const double fraction = m_delta / MenuWidth;
        char line[40];
        std::snprintf(line, sizeof line, "menu out: %.3f", fraction);
        foundation::logLine(line);
        if (m_direction == 1)
            showMenu((1 - fraction) * MenuDuration);
        else
            hideMenu(fraction * MenuDuration);
        break;
    }
    default:
        break;
    }
}

void iPadContainerViewController::dragView(int, double offset)
{
    // Halfway out, at 102.5 points, the cover's alpha is 0.35, and at 205 it reaches the 0.7 that
    // showMenu ends on, so the slide after a drag continues without a jump.
    m_coverView->setAlpha(offset / MenuWidth * CoverAlpha);
    auto menuView = m_menuViewController->view();
    menuView->setFrame({offset - MenuWidth, menuView->frame().minY(), MenuWidth, menuView->frame().height()});
}

// --- Badges ---

void iPadContainerViewController::updateMessagesBadge(const std::optional<std::string>& text)
{
    // The text is not stored here or in the menu: it goes straight into the row's cell and is
    // dropped when the table has no such cell.
    m_menuViewController->updateMessagesBadge(text);
}

void iPadContainerViewController::updatePromotionsBadge(const std::optional<std::string>& text)
{
    m_menuViewController->updatePromotionsBadge(text);
}
