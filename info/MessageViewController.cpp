/*
 * Fills a page with the texts of one message type and wires its buttons. The constructor registers
 * both layouts, so the view can be built by name when it is first asked for. Code that touches an
 * outlet before the page is shown calls view() first, because the outlets are empty until the
 * layout is loaded. The title, body and extra line are set at layout time, and the link address is
 * read when the link is tapped.
 */
#include "info/MessageViewController.h"

#include "info/WebViewController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ScrollView.h"

void registerMessageViewNib();
void registerSimpleMessageViewNib();

MessageViewController::MessageViewController(std::string nibName, std::string messageType, ui::Rect button)
    : MenuItemViewController(std::move(nibName))
    , m_messageType(std::move(messageType))
    , m_btnRect(button)
{
    registerMessageViewNib();
    registerSimpleMessageViewNib();
}

MessageViewController::~MessageViewController() = default;

std::shared_ptr<MessageViewController> MessageViewController::simpleControllerWithType(std::string type)
{
    return std::make_shared<MessageViewController>("SimpleMessageView", std::move(type), ui::Rect{});
}

std::shared_ptr<MessageViewController> MessageViewController::simpleControllerWithHomeButtonAndType(std::string type)
{
    auto page = simpleControllerWithType(std::move(type));
    // Loads the layout now: rightButton is null until the builder has connected it, and the test
    // below would then skip the hiding.
    page->view();
    if (page->rightButton)
        page->rightButton->setHidden(true);
    return page;
}

std::shared_ptr<MessageViewController> MessageViewController::simpleControllerWithCloseButtonAndType(std::string type)
{
    auto page = simpleControllerWithType(std::move(type));
    page->view();
    if (page->leftButton)
        page->leftButton->setHidden(true);
    return page;
}

std::string MessageViewController::messageText(std::string_view type, std::string_view suffix)
{
    // The key is made by plain joining, so the suffix must bring its own dot: "message.parking"
    // and ".title" give "message.parking.title".
    std::string key(type);
    key += suffix;
    return foundation::localizedString(key);
}

void MessageViewController::showBody(web::WebView& body, std::string html)
{
    body.loadHTMLString(std::move(html), "");
    body.setOpaque(false);
    body.setBackgroundColor(ui::Color::clearColor());
    body.setTextColor(ui::Color::whiteColor());
    for (const auto& sub : body.subviews())
        if (auto* scroller = dynamic_cast<ui::ScrollView*>(sub.get()))
            scroller->setBounces(false);
}

std::string MessageViewController::text(const char* suffix) const
{
    return messageText(m_messageType, suffix);
}

void MessageViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    // The page logs the taxi list's event: it has none of its own.
    services::Analytics::logEvent("TAXI_SCREEN_OPENED");
}

void MessageViewController::viewDidLayoutSubviews()
{
    // The outlets are tested one by one because the two layouts connect different sets:
    // "SimpleMessageView" has no extra line and no link button.
    MenuItemViewController::viewDidLayoutSubviews();
    if (mTitle)
        mTitle->setText(text(".title"));
    // Loaded again at each layout pass; the same body is no new step of its history.
    if (mContent)
        showBody(*mContent, text(".content"));
    if (contentLabel)
        contentLabel->setText(text(".message"));
    // Replaces the frame set by the layout, at each pass, with the one given to the constructor.
    if (mButton)
        mButton->setFrame(m_btnRect);
}

void MessageViewController::setButtonImage(ui::Button* button, std::shared_ptr<ui::Image> image)
{
    // Null with "MessageView", which connects neither image button; the call then does nothing.
    if (!button)
        return;
    // Decided before the picture is moved on; asked after the move, the pointer would be empty and
    // the button would be hidden.
    button->setHidden(!image);
    if (image)
        button->setImage(std::move(image), ui::ControlStateNormal);
}

void MessageViewController::setLeftButtonImage(std::shared_ptr<ui::Image> image)
{
    view();
    setButtonImage(leftButton.get(), std::move(image));
}

void MessageViewController::setRightButtonImage(std::shared_ptr<ui::Image> image)
{
    view();
    setButtonImage(rightButton.get(), std::move(image));
}

void MessageViewController::setLeftTarget(const void* target, ui::Control::Action action)
{
    view();
    if (!leftButton)
        return;
    // A null target matches every target, so this also takes off the closing action that the
    // layout connected; without it one tap would run both actions.
    leftButton->removeTarget(nullptr, ui::ControlEventTouchUpInside);
    leftButton->addTarget(target, std::move(action), ui::ControlEventTouchUpInside);
}

void MessageViewController::setRightTarget(const void* target, ui::Control::Action action)
{
    view();
    if (!rightButton)
        return;
    rightButton->removeTarget(nullptr, ui::ControlEventTouchUpInside);
    rightButton->addTarget(target, std::move(action), ui::ControlEventTouchUpInside);
}

void MessageViewController::setLeftButton(std::shared_ptr<ui::Image> image, const void* target, ui::Control::Action action)
{
    // A null picture hides the button, yet the action is still set, so a picture given later
    // brings up a button that already works.
    setLeftButtonImage(std::move(image));
    setLeftTarget(target, std::move(action));
}

void MessageViewController::setRightButton(std::shared_ptr<ui::Image> image, const void* target, ui::Control::Action action)
{
    setRightButtonImage(std::move(image));
    setRightTarget(target, std::move(action));
}

void MessageViewController::linkClick()
{
    auto page = std::make_shared<WebViewController>("WebView");
    page->setRequestedUrl(text(".url"));
    page->setRequestedTitle(text(".title"));
    presentViewController(page, true);
}

void MessageViewController::closeClick()
{
    if (presentingViewController())
        dismissViewController(true);
    else
        dismissController();
}
