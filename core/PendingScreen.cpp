/*
 * Builds its view in code and closes by the route it was shown through. The top bar is made in
 * loadView, which must run before viewDidLoad writes the title into it.
 */
#include "core/PendingScreen.h"

#include "core/CustomColor.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Screen.h"

PendingScreen::PendingScreen(std::string nibName, std::string titleKey)
    : MenuItemViewController(std::move(nibName))
    , m_titleKey(std::move(titleKey))
{
}

void PendingScreen::loadView()
{
    // The finished screen's interface file is not registered yet: a plain screen-sized view.
    auto root = std::make_shared<ui::View>(ui::Screen::main().bounds());
    root->setBackgroundColor(CustomColor::backgroundColor());
    setView(root);
    m_topBar = ScreenTopBar::addTo(*root);
    setTitleLabel(m_topBar->titleLabel());
    // The base class is given the bar as its swipe view, while the button below calls the virtual
    // dismissController, so a subclass can change how back works.
    setTopSwipeView(m_topBar);
    m_topBar->backButton()->addTarget(this, [this](ui::Control&) { dismissController(); },
                                      ui::ControlEventTouchUpInside);
}

void PendingScreen::viewDidLoad()
{
    MenuItemViewController::viewDidLoad();
    m_topBar->titleLabel()->setText(foundation::localizedString(m_titleKey));
}

void PendingScreen::dismissController()
{
    // Home is asked first; with neither a home nor a presenter the call does nothing.
    if (menuViewController())
        MenuItemViewController::dismissController();
    else if (presentingViewController())
        dismissViewController(true);
}
