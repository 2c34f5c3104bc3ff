/*
 * Shows the offer screen, places its button and label, and opens the offer's web address with the
 * user's flight added when the first tracked one fits. The interface file is registered in the
 * constructor, loaded into the base screen's view, then laid out again after each layout pass. The
 * same screen works on its own or inside a parent that can toggle a menu; that parent decides the
 * picture and the action of the back button.
 */
#include "shopping/DawnpassViewController.h"

#include "core/AppSetup.h"
#include "core/FeedConfiguration.h"
#include "core/StorageManager.h"
#include "core/TabletShell.h"
#include "core/iPadPendingScreen.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>

void registerDawnpassViewControllerNib();

namespace {

std::string lowercased(std::string text)
{
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

DawnpassViewController::DawnpassViewController()
    : PendingScreen("DawnpassViewController", "home.dawnpass")
{
    registerDawnpassViewControllerNib();
}

void DawnpassViewController::loadView()
{
    // The base goes first: the interface parts are added to the view it makes.
    PendingScreen::loadView();
    for (auto& part : ui::Nib::load(nibName(), this))
        view()->addSubview(part);
}

void DawnpassViewController::viewDidLoad()
{
    PendingScreen::viewDidLoad();
    adjustForScreenHeight(ui::Screen::main().bounds().size.height);
}

void DawnpassViewController::adjustForScreenHeight(double screenHeight)
{
    // Only a height of exactly 480 changes the button's top distance; any other height leaves the
    // value as it was.
    if (screenHeight == 480)
        m_topButtonConstraint = ShortScreenTopButtonConstraint;
    layoutOffer();
}

void DawnpassViewController::viewDidLayoutSubviews()
{
    PendingScreen::viewDidLayoutSubviews();
    layoutOffer();
}

void DawnpassViewController::layoutOffer()
{
    // The outlets may not be connected yet, and then there is nothing to place.
    if (!dawnpassButton || !offerLabel)
        return;
    ui::Rect button = dawnpassButton->frame();
    button.origin.y = m_topButtonConstraint;
    dawnpassButton->setFrame(button);
    ui::Rect label = offerLabel->frame();
    // The label follows the button: with a top distance of 100 and a button 40 high, it starts at
    // 160.
    label.origin.y = button.origin.y + button.size.height + 20;
    offerLabel->setFrame(label);
}

void DawnpassViewController::viewWillAppear(bool animated)
{
    PendingScreen::viewWillAppear(animated);
    services::Analytics::logEvent("DAWNPASS_SCREEN_OPENED");
}

std::string DawnpassViewController::dawnpassLink()
{
    std::string site = AppSetup::sharedInstance().userDefined()["DawnpassSiteURL"].stringValue();
    if (site.empty())
        return {};
    std::string link = site + "/" + SiteQuery;
    auto tracked = StorageManager::sharedStorageManager().getMyFlights();
    // Only the first tracked flight counts. If it is not marked "D", the plain link is returned,
    // even when a later flight is.
    if (!tracked || tracked->empty() || tracked->front()->arr_dep() != "D")
        return link;
    const MyFlight& flight = *tracked->front();
    // Flight id "AB12", home "XYZ", airport "QRS" and date "0105" give "ab12-xyz-qrs-0105".
    std::string identifier = lowercased(flight.flight_id() + "-" + FeedConfiguration::homeAirportCode() + "-"
                                        + flight.airport() + "-" + flight.flight_date());
    // Escaped, so a blank or comma in a field still makes a valid address.
    return link + "&flightLegId=" + foundation::escapeQueryComponent(identifier);
}

void DawnpassViewController::dawnpassButtonPressed()
{
    services::Analytics::logEvent("DAWNPASS_OPENED_SITE");
    std::string link = dawnpassLink();
    if (!link.empty())
        ui::Application::shared().openURL(link);
}

bool DawnpassViewController::isTabletContent() const
{
    // Read from the current parent at each call, so the answer changes when the screen is moved.
    return dynamic_cast<MenuToggling*>(parentViewController()) != nullptr;
}

void DawnpassViewController::didMoveToParentViewController(ui::ViewController* parent)
{
    PendingScreen::didMoveToParentViewController(parent);
    // Checked after the move, when the parent is known; a null parent means removal and leaves the
    // button alone.
    if (parent && isTabletContent() && topBar())
        topBar()->backButton()->setImage(iPadPendingScreen::menuSign(), ui::ControlStateNormal);
}

void DawnpassViewController::dismissController()
{
    if (isTabletContent())
        menuButtonPressed();
    else
        PendingScreen::dismissController();
}

void DawnpassViewController::menuButtonPressed()
{
    auto* delegate = ui::Application::shared().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    if (!window)
        return;
    // The menu is toggled through the window's root, not the direct parent; a root without a menu
    // makes this do nothing.
    if (auto* root = dynamic_cast<MenuToggling*>(window->rootViewController().get()))
        root->toggleMenu();
}
