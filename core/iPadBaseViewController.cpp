/*
 * Base for screens that gives the title its font, sets the background colour and forwards the
 * modal calls to the present and dismiss methods.
 */
#include "core/iPadBaseViewController.h"

#include "core/CustomColor.h"
#include "platform/ui/View.h"

iPadBaseViewController::iPadBaseViewController(std::string nibName)
    : ui::ViewController(std::move(nibName))
    , ViewControllerMessages(static_cast<ui::ViewController&>(*this))
{
}

void iPadBaseViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // The label may be null, in which case only the background is set.
    if (m_titleLabel)
        m_titleLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
    view()->setBackgroundColor(CustomColor::backgroundColor());
}

void iPadBaseViewController::viewDidUnload()
{
    // Drops this reference to the label when the view is unloaded.
    m_titleLabel.reset();
}

void iPadBaseViewController::presentModalViewController(std::shared_ptr<ui::ViewController> controller, bool animated)
{
    presentViewController(std::move(controller), animated);
}

void iPadBaseViewController::dismissModalViewControllerAnimated(bool animated)
{
    dismissViewController(animated);
}
