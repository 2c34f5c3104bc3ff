#include "map/MapViewController.h"

#include "core/CustomColor.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Screen.h"

std::string MapViewController::nibNameForCurrentDevice()
{
    return ui::Screen::main().idiom() == ui::UserInterfaceIdiom::Pad ? "MapViewController~ipad"
                                                                     : "MapViewController~iphone";
}

MapViewController::MapViewController(std::string nibName)
    : ui::ViewController(std::move(nibName))
{
}

void MapViewController::loadView()
{
    auto root = std::make_shared<ui::View>(ui::Screen::main().bounds());
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    root->setBackgroundColor(CustomColor::backgroundColor());
    setView(root);
    mTopBar = ScreenTopBar::addTo(*root);
    mTopBar->backButton()->addTarget(this, [this](ui::Control&) { dismissViewController(true); },
                                     ui::ControlEventTouchUpInside);
}

void MapViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    mTopBar->titleLabel()->setText(foundation::localizedString("home.map"));
}
