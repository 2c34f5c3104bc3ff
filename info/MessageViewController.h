#pragma once
// The phone's fixed information page of one message type ("message.parking", "message.train"):
// its title, HTML body, extra line and link address all come from the string tables under keys
// made of the type; the link button, placed where the caller says, opens the linked page in the
// in-app browser. Main thread only; made for one showing and freed when dismissed.

#include "core/MenuItemViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"

#include <memory>
#include <string>
#include <string_view>

class MessageViewController : public MenuItemViewController {
public:
    MessageViewController(std::string nibName, std::string messageType, ui::Rect button);
    ~MessageViewController() override;

    // Pages of the layout "SimpleMessageView" with no link button frame; with the home button the
    // right button is hidden, with the close button the left one.
    static std::shared_ptr<MessageViewController> simpleControllerWithType(std::string type);
    static std::shared_ptr<MessageViewController> simpleControllerWithHomeButtonAndType(std::string type);
    static std::shared_ptr<MessageViewController> simpleControllerWithCloseButtonAndType(std::string type);

    // The text under the key made of the message type and the suffix (".title", ".content", ...);
    // a missing key gives a single space. Shared by the tablet page.
    static std::string messageText(std::string_view type, std::string_view suffix);
    // Shows the HTML body as the message pages do: no base address, a clear view with white text
    // over the page's grey, no bouncing.
    static void showBody(web::WebView& body, std::string html);

    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // No picture hides the button; a picture shows it as the button's normal image.
    void setLeftButtonImage(std::shared_ptr<ui::Image> image);
    void setRightButtonImage(std::shared_ptr<ui::Image> image);
    // Every touch-up-inside action of the button is replaced by this one.
    void setLeftTarget(const void* target, ui::Control::Action action);
    void setRightTarget(const void* target, ui::Control::Action action);
    void setLeftButton(std::shared_ptr<ui::Image> image, const void* target, ui::Control::Action action);
    void setRightButton(std::shared_ptr<ui::Image> image, const void* target, ui::Control::Action action);

    // Actions.
    void linkClick();
    void closeClick();
    void leftButtonClick() { closeClick(); }
    void rightButtonClick() { closeClick(); }

    const std::string& mMessageType() const { return m_messageType; }
    ui::Rect mBtnRect() const { return m_btnRect; }

    // Outlets, connected by the interface files "MessageView" and "SimpleMessageView".
    std::shared_ptr<TitleLabel> mTitle;
    std::shared_ptr<web::WebView> mContent;
    std::shared_ptr<ui::Label> contentLabel;
    std::shared_ptr<ui::Button> mButton;
    std::shared_ptr<ui::Button> leftButton;
    std::shared_ptr<ui::Button> rightButton;

private:
    std::string text(const char* suffix) const;
    static void setButtonImage(ui::Button* button, std::shared_ptr<ui::Image> image);

    std::string m_messageType;
    ui::Rect m_btnRect;
};
