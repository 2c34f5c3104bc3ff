#pragma once
// The phone's about screen, a child screen of the home: the airport's logo, a short text about the
// service, and two buttons that open a pre-addressed mail (feedback, technical support) whose
// subject names the program's version, the device model and the system version. Main thread only;
// make it with std::make_shared.

#include "core/BicolorTextView.h"
#include "core/BicolorTextViewDelegate.h"
#include "core/MenuItemViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <vector>
#include <string>

class InfoViewController : public MenuItemViewController, public BicolorTextViewDelegate {
public:
    // Button tags read by sendClick().
    static constexpr int AgencySiteTag = 6;
    static constexpr int FeedbackTag = 7;
    static constexpr int SupportTag = 8;

    // The home passes "InfoView".
    explicit InfoViewController(std::string nibName);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The feedback mail for feedbackButton, the support mail for any other sender.
    void feedbackClick(ui::Control* sender);
    // By the sender's tag: 7 the feedback mail, 8 the support mail, 6 the agency's site in the
    // system browser; any other tag nothing.
    void sendClick(ui::Control* sender);
    // The credit lines stay hidden, so this is reached only from code: the agency's site for the
    // developer line, the operator's for the publisher line.
    void pressedOnSecondLabel(BicolorTextView* view) override;

    // "<prefix> v<version> <model> iOS <system version>".
    static std::string mailSubject();
    // The configured web sites; empty when not configured.
    static std::string agencySiteURL();
    static std::string operatorSiteURL();

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::Label> infoLabel;
    std::shared_ptr<ui::View> buttonsView;
    std::shared_ptr<ui::Button> feedbackButton;
    std::shared_ptr<ui::Button> technicalSupportButton;
    std::shared_ptr<BicolorTextView> publisherView;
    std::shared_ptr<BicolorTextView> developerView;
    std::shared_ptr<BicolorTextView> facilicatorView;

private:
    // Without a mail account, the no-mail alert; otherwise the composer, presented animated.
    void composeMail(bool feedback);
    void openSite(const std::string& url);
    void layoutContent();

public:
    // Set by the interface file; last, so they let go before any other member.
    std::vector<foundation::ScopedDelegation> creditDelegations;
};

// The builder of the interface file "InfoView" (see InfoViewNib.cpp).
void registerInfoViewNib();
