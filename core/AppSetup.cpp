/*
 * Looks up service addresses by key path in one cached dictionary. The address getters go through
 * stringAt() to userDefined(), which fills the cache under the mutex.
 */
#include "core/AppSetup.h"

#include "platform/foundation/Bundle.h"

AppSetup& AppSetup::sharedInstance()
{
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static AppSetup* instance = new AppSetup();
    return *instance;
}

foundation::Value AppSetup::userDefined()
{
    std::lock_guard lock(m_mutex);
    // The optional tells "not read yet" from "read but null", so a missing dictionary is looked up
    // just once.
    if (!m_userDefined)
        m_userDefined = foundation::Bundle::main().infoDictionary()["UserDefined"];
    return *m_userDefined;
}

void AppSetup::resetForTesting()
{
    std::lock_guard lock(m_mutex);
    m_userDefined.reset();
}

void AppSetup::setUserDefined(foundation::Value userDefined)
{
    std::lock_guard lock(m_mutex);
    m_userDefined = std::move(userDefined);
}

std::optional<std::string> AppSetup::stringAt(std::string_view keyPath)
{
    // userDefined() takes the non-recursive mutex itself, so it must not be held here.
    foundation::Value dictionary = userDefined();
    const std::string* text = dictionary.valueForKeyPath(keyPath).string();
    if (!text)
        return std::nullopt;
    return *text;
}

std::optional<std::string> AppSetup::pushNotificationsSubscribeURL()
{
    return stringAt("PushNotificationSubscription.SubscribeURL");
}

std::optional<std::string> AppSetup::pushNotificationsUnsubscribeURL()
{
    return stringAt("PushNotificationSubscription.RemoveSubscriptionURL");
}

std::optional<std::string> AppSetup::dutyFreeBaseURL()
{
    return stringAt("DutyFreeBaseURL");
}

std::optional<std::string> AppSetup::mirvelReachURL()
{
    return stringAt("MirvelReachURL");
}
