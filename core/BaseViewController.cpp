/*
 * Gives screens their common look at load, thin wrappers for alerts and navigation, and a top bar
 * assembled in code. The bar is built in steps around one shared view: addTopBar() creates it, the
 * other add methods put a title, back button or logo on it, and clearTopBar() drops it with its
 * contents. Those steps do nothing while there is no bar, so addTopBar() must come first.
 */
#include "core/BaseViewController.h"

#include "core/CustomColor.h"
#include "core/Utils.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

BaseViewController::BaseViewController(std::string nibName)
    : ui::ViewController(std::move(nibName))
    , ViewControllerMessages(static_cast<ui::ViewController&>(*this))
{
}

void BaseViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    // The title outlet is optional, so a screen without one skips the font.
    if (m_titleLabel)
        m_titleLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
    view()->setBackgroundColor(CustomColor::backgroundColor());
    // Together these two settings keep the content from running under the navigation and tab bars,
    // a layout that iOS 7 introduced.
    if (Utils::isiOS7()) {
        setEdgesForExtendedLayout(ui::RectEdgeNone);
        setExtendedLayoutIncludesOpaqueBars(false);
    }
}

void BaseViewController::showAlert(const std::string& title, bool withDelegate, const std::string& withMessage,
                                   int withTag, const std::string& withCancelButton,
                                   const std::optional<std::string>& withOtherButtons)
{
    ui::AlertView::showWithTag(withTag, title, withMessage, withDelegate ? this : nullptr, withCancelButton,
                               withOtherButtons);
}

void BaseViewController::presentModalViewController(std::shared_ptr<ui::ViewController> controller, bool animated)
{
    presentViewController(std::move(controller), animated);
}

void BaseViewController::dismissModalViewControllerAnimated(bool animated)
{
    dismissViewController(animated);
}

void BaseViewController::dismissButtonAction()
{
    if (presentingViewController())
        dismissViewController(true);
}

void BaseViewController::backClick()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void BaseViewController::addTopBar()
{
    // The bar has a fixed width of 320 points, and the positions of the items placed on it are
    // worked out for that width.
    m_topBarView = view()->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, 320, 47}));
    m_topBarView->setBackgroundColor(ui::Color::clearColor());
    auto background = m_topBarView->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, 320, 47}));
    background->setImage(ui::Image::imageNamed("topbar_background"));
}

void BaseViewController::addTitle(const std::string& title)
{
    if (!m_topBarView)
        return;
    // Centred in the bar: (320 - 220) / 2 = 50 on each side, which also clears the 47-point back
    // button at the left edge.
    auto label = m_topBarView->addSubview(std::make_shared<ui::Label>(ui::Rect{50, 5, 220, 35}));
    label->setText(title);
    label->setFont(ui::Font::fontWithName("Helvetica-Bold", 20));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::rgb255(59, 59, 59));
    label->setShadowColor(ui::Color::whiteColor());
    label->setShadowOffset({0, 1});
    label->setBackgroundColor(ui::Color::clearColor());
}

void BaseViewController::addBackButton()
{
    if (!m_topBarView)
        return;
    auto button = m_topBarView->addSubview(std::make_shared<ui::Button>(ui::Rect{0, 0, 47, 47}));
    button->setImage(ui::Image::imageNamed("back_button"), ui::ControlStateNormal);
    button->setImage(ui::Image::imageNamed("back_button_pressed"), ui::ControlStateHighlighted);
    button->addTarget(this, [this](ui::Control&) { backClick(); }, ui::ControlEventTouchUpInside);
}

void BaseViewController::addBarTitleLogo()
{
    if (!m_topBarView)
        return;
    // Centred to within half a point: (320 - 123) / 2 = 98.5 across and (47 - 28) / 2 = 9.5 down.
    // It covers the same middle area as the title.
    auto logo = m_topBarView->addSubview(std::make_shared<ui::ImageView>(ui::Rect{98, 9, 123, 28}));
    logo->setImage(ui::Image::imageNamed("topbar_logo.png"));
}

void BaseViewController::clearTopBar()
{
    // The title, button and logo are subviews of the bar and leave the screen with it.
    if (m_topBarView)
        m_topBarView->removeFromSuperview();
    m_topBarView.reset();
}
