#pragma once
// The tablet's info panel, laid over the flight screen by its info button: a text about the
// service, the agency's role, buttons for a feedback or support mail (its subject naming version,
// device and system) and a link to the weather provider's page. The screen that opened it
// (`parent`) presents the mail composer and the no-mail alert; a finished mail closes the panel.
// Main thread only. Made from the interface file "iPadInfoView"; owned by the view it lies on, it
// fades out and removes itself when closed.

#include "core/BicolorTextView.h"
#include "core/BicolorTextViewDelegate.h"
#include "core/CustomPopOverView.h"
#include "core/iPadTabViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/web/MailComposeDelegate.h"

#include <memory>
#include <vector>

namespace web {
class MailComposer;
}

class iPadInfoView : public CustomPopOverView, public web::MailComposeDelegate, public BicolorTextViewDelegate {
public:
    static constexpr double FadeDuration = 0.4;

    explicit iPadInfoView(ui::Rect frame = {});

    // After the panel's own set-up: the texts, the hidden credit lines, a fade in and the usage event.
    void awakeFromNib();

    // The feedback mail for buttonFeedback, the support mail for buttonSupport, else nothing.
    void buttonPressed(ui::Control* sender);
    // The weather provider's page in the system browser.
    void buttonYrPressed();
    // Fades out, then leaves its superview.
    void buttonClosePressed();

    // However the mail ended: the modal flag is cleared, the parent dismisses the composer and the
    // panel closes.
    void mailComposeController(web::MailComposer* controller, web::MailComposeResult didFinishWithResult,
                               const std::optional<foundation::Error>& error) override;
    // Unreachable while the credit lines stay hidden: the agency's site for the developer line, the
    // operator's for the publisher line.
    void pressedOnSecondLabel(BicolorTextView* view) override;

    // Not owned: nullptr once that screen is gone.
    iPadTabViewController* parent() const;
    void setParent(iPadTabViewController* parent);

    // Outlets.
    std::shared_ptr<ui::Label> labelInfo;
    std::shared_ptr<ui::Label> labelMirvelRole;
    std::shared_ptr<ui::Button> buttonFeedback;
    std::shared_ptr<ui::Button> buttonSupport;
    std::shared_ptr<ui::Button> yrLink;
    std::shared_ptr<BicolorTextView> publisherView;
    std::shared_ptr<BicolorTextView> developerView;
    std::shared_ptr<BicolorTextView> facilicatorView;

private:
    void composeMail(bool feedback);
    static void setOtherModalShown(bool shown);

    std::weak_ptr<ui::ViewController> mParent;
    foundation::ScopedDelegation m_composerDelegation;

public:
    // Set by the interface file; last, so they let go before any other member.
    std::vector<foundation::ScopedDelegation> creditDelegations;
};

// The builder of the interface file "iPadInfoView" (see iPadInfoViewNib.cpp).
void registeriPadInfoViewNib();
