/*
 * Builds the contact texts from three sources: localized strings for the mail subject and
 * addresses, the bundle's information dictionary for the version and web sites, and fixed names
 * for the credit lines. The texts are put together on each call and nothing is kept between calls.
 */
#include "info/InfoContact.h"

#include "core/BicolorTextView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Device.h"

namespace {

// The version this build is, for a bundle whose information dictionary does not name it.
constexpr const char* FallbackVersion = "2.3";
// The companies named on the credit lines.
constexpr const char* PublisherName = "QXA Airport";
// Stands on both the developer's and the facilitator's line.
constexpr const char* AgencyName = "Mirvel";

// Looks the key up inside the bundle's "UserDefined" dictionary, not at its top level.
std::string userDefined(const char* key)
{
    return foundation::Bundle::main().infoDictionary()["UserDefined"][key].stringValue();
}

// The title is localized and the name is not. The line is hidden after filling, whatever its state
// was before.
void fillCredit(BicolorTextView* view, const char* firstKey, std::string second)
{
    if (!view)
        return;
    view->setFirtsText(foundation::localizedString(firstKey));
    view->setSecondText(std::move(second));
    view->setHidden(true);
}

} // namespace

std::string InfoContact::mailSubject()
{
    std::string version = foundation::Bundle::main().infoDictionary()["CFBundleShortVersionString"].stringValue();
    // Without a version in the bundle, the subject reads "<prefix> v2.3 <model> iOS <system
    // version>".
    if (version.empty())
        version = FallbackVersion;
    const ui::Device& device = ui::Device::currentDevice();
    return foundation::localizedString("info.feedback.mail.subject") + " v" + version + " " + device.model() + " iOS "
        + device.systemVersion();
}

std::string InfoContact::mailRecipient(bool feedback)
{
    return foundation::localizedString(feedback ? "info.open.feedback.email" : "info.technical.support.email");
}

std::string InfoContact::agencySiteURL()
{
    return userDefined("AgencyWebSiteURL");
}

std::string InfoContact::operatorSiteURL()
{
    return userDefined("OperatorWebSiteURL");
}

void InfoContact::fillHiddenCredits(BicolorTextView* publisher, BicolorTextView* developer, BicolorTextView* facilitator)
{
    fillCredit(publisher, "publisher.title", PublisherName);
    fillCredit(developer, "developer.title", AgencyName);
    fillCredit(facilitator, "facilitator.title", AgencyName);
}
