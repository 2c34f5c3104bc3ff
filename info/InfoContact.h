#pragma once
// What the phone's about screen and the tablet's info panel both offer the user to reach the
// service: the subject and addresses of the feedback and support mails, the configured web sites
// of the agency and the operator, and the credit lines naming them. Stateless; the texts on any
// thread, the credit lines on the main thread.

#include <string>

class BicolorTextView;

class InfoContact {
public:
    // "<prefix> v<version> <model> iOS <system version>".
    static std::string mailSubject();
    // The feedback address, or the technical support address.
    static std::string mailRecipient(bool feedback);
    // The configured web sites; empty when not configured.
    static std::string agencySiteURL();
    static std::string operatorSiteURL();
    // Fills the publisher's, developer's and facilitator's lines and hides them: they never show.
    // Any of them may be nullptr.
    static void fillHiddenCredits(BicolorTextView* publisher, BicolorTextView* developer, BicolorTextView* facilitator);
};
