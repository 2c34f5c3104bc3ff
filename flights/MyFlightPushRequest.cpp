/*
 * Builds the calls that subscribe or unsubscribe a flight for push messages, and carries the
 * service's answer back into the stored record. A factory method checks the record and the
 * configuration, collects the fields and remembers the record's identifier with the wanted state.
 * The fields stay editable until start() turns them into a body or a data dictionary, so a device
 * token has to be set before that. When the reply arrives, loadingFinished() judges it and
 * confirm() updates the record on the main thread. A reply that fails or is outdated leaves the
 * record unmarked.
 */
#include "flights/MyFlightPushRequest.h"

#include "core/AppSetup.h"
#include "core/FeedConfiguration.h"
#include "core/MyFlight.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "flights/NotificationManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

namespace {

// The installation's identifier is stored under this key; with a different key, existing
// installations would no longer find theirs and would make a new one.
constexpr const char* UUIDUserDefaultsKey = "UUIDUserDefaultsKey";

// Takes each character as unsigned char, because the C case functions are undefined for negative
// values, which a plain char above 127 can have.
std::string caseMapped(std::string text, int (*map)(int))
{
    std::transform(text.begin(), text.end(), text.begin(), [map](unsigned char c) { return char(map(c)); });
    return text;
}

// A random (version 4) UUID in its 36-character upper-case form.
std::optional<std::string> makeUUID()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return std::nullopt;
    // Sets the version and variant bits and leaves the other bits random: a byte 6 of A7 becomes
    // 47, and a byte 8 of FF becomes BF.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    // Room for 32 hex digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return std::string(text);
}

// Returns the stored identifier, or makes and stores one the first time. If no random bytes can be
// had, the result is empty and nothing is stored, so the next call tries again.
std::string installationIdentifier()
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    if (auto stored = defaults.stringForKey(UUIDUserDefaultsKey))
        return *stored;
    auto made = makeUUID();
    if (!made) {
        foundation::logError("+[MyFlightPushRequest requestDataForFlight:]", "no random source for the identifier");
        return {};
    }
    defaults.setObject(UUIDUserDefaultsKey, *made);
    defaults.synchronize();
    return *made;
}

// The day key "yyyyMMdd" as the service's "yyyy-MM-dd", both read in the home zone.
std::optional<std::string> serviceDay(const std::string& day)
{
    // Built once and reused. It has to use the same zone as the formatter that reads the day:
    // midnight in one zone can belong to the previous day in another.
    static const foundation::DateFormatter formatter("yyyy-MM-dd", Utils::homeTimeZone(), foundation::PosixLocale);
    auto date = Utils::dateFormatter().date(day);
    if (!date)
        return std::nullopt;
    return formatter.string(*date);
}

// "Basic <credential>", from the configuration; never written to the log.
std::optional<std::string> authorization()
{
    const std::string* credential =
        foundation::Bundle::main().infoDictionary().valueForKeyPath("QXAConfiguration.PushServiceCredential").string();
    // An empty credential counts as missing, so the factories refuse to build a request instead of
    // sending a bare "Basic ".
    if (!credential || credential->empty())
        return std::nullopt;
    return "Basic " + *credential;
}

// Only a whole number in range is a verdict: a fraction such as 200.5 is not 200, and a huge
// floating number must never be converted.
std::optional<long> integerStatusCode(const nlohmann::json& reply)
{
    auto code = reply.find("statusCode");
    if (code == reply.end())
        return std::nullopt;
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. The parser stores 200 as unsigned and -1 as signed; 200.5 is a float and falls
    // through both tests to nullopt.
    if (code->is_number_unsigned()) {
        auto value = code->get<std::uint64_t>();
        return value <= std::uint64_t(std::numeric_limits<long>::max()) ? std::optional<long>(long(value)) : std::nullopt;
    }
    if (code->is_number_integer())
        return code->get<std::int64_t>();
    return std::nullopt;
}

} // namespace

std::optional<long> MyFlightPushRequest::statusCodeFromReply(std::string_view body)
{
    // With exceptions turned off, malformed text yields a discarded value instead of a throw. A
    // body such as 200 is valid JSON but not an object, so it gives no code either.
    auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
        return std::nullopt;
    return integerStatusCode(reply);
}

// The base gets an empty body for now, as start() supplies the data. The wanted state is copied
// in, so a later change to the record can be noticed by comparison.
MyFlightPushRequest::MyFlightPushRequest(int requestType, std::string url, Fields fields, Fields headers,
                                         store::ObjectID notification, bool requestedStatus)
    : BaseHTTPOperation(requestType, std::move(url), foundation::Bytes{}, std::move(headers))
    , mFields(std::move(fields))
    , mMyFlightNotificationID(std::move(notification))
    , mRequestedStatus(requestedStatus)
{
}

// Values the record lacks are left out of the fields, not sent as empty strings. A schedule that
// cannot be read as a day is logged and omitted, and the request still goes ahead.
BaseHTTPOperation::Fields MyFlightPushRequest::requestDataForFlight(const MyFlightNotification& notification)
{
    const std::string airport = FeedConfiguration::homeAirportCode();
    Fields fields{{"operatingSystem", "IOS"},
                  {"iata", caseMapped(airport, ::toupper)},
                  {"applicationName", caseMapped(airport, ::tolower)},
                  {"applicationIdentifier", installationIdentifier()}};
    if (auto flightId = notification.flightId())
        fields["flightId"] = *flightId;
    if (auto direction = notification.direction())
        fields["direction"] = *direction;
    if (auto day = notification.scheduleTime()) {
        if (auto schedule = serviceDay(*day))
            fields["schedule"] = *schedule;
        else
            foundation::logError("+[MyFlightPushRequest requestDataForFlight:]", "scheduleTime is not a day: " + *day);
    }
    return fields;
}

std::shared_ptr<MyFlightPushRequest> MyFlightPushRequest::addFlightNotificationOperationForFlight(
    const MyFlightNotificationRef& notification)
{
    // Without a grace period the request carries no gracePeriod field at all.
    return addFlightNotificationOperationForFlight(notification, std::nullopt);
}

std::shared_ptr<MyFlightPushRequest> MyFlightPushRequest::addFlightNotificationOperationForFlight(
    const MyFlightNotificationRef& notification, std::optional<std::int64_t> gracePeriodTime)
{
    constexpr const char* method = "+[MyFlightPushRequest addFlightNotificationOperationForFlight:gracePeriodTime:]";
    if (!notification) {
        foundation::logError(method, "myFlightNotification == nil");
        return nullptr;
    }
    auto url = AppSetup::sharedInstance().pushNotificationsSubscribeURL();
    auto header = authorization();
    if (!url || !header) {
        foundation::logError(method, "the push service is not configured");
        return nullptr;
    }
    // Comes after the configuration checks, because collecting the fields can create and store the
    // installation identifier, which a request that cannot be sent should not cause.
    Fields fields = requestDataForFlight(*notification);
    fields["language"] = foundation::localizedString("language");
    if (gracePeriodTime)
        fields["gracePeriod"] = std::to_string(*gracePeriodTime);

    // Uses new directly, since the constructor is private and make_shared could not reach it. The
    // final true records this as a subscription, to be compared with the record's status later.
    std::shared_ptr<MyFlightPushRequest> request(
        new MyFlightPushRequest(Post, *url, std::move(fields), {{"Authorization", *header}, {"Content-Type", "application/json"}},
                                notification->objectID(), true));
    // A missing token is logged but does not stop the request from being returned; setDeviceToken
    // can still add one before start().
    auto token = NotificationManager::sharedNotificationManager().deviceToken();
    if (token && !token->empty()) {
        request->setDeviceToken(token);
    } else {
        foundation::logError(method, "deviceToken.length == 0");
        foundation::logError(method, "tokenString == nil, deviceToken = (null)");
    }
    return request;
}

std::shared_ptr<MyFlightPushRequest> MyFlightPushRequest::removeFlightNotificationOperationForFlight(
    const MyFlightNotificationRef& notification)
{
    constexpr const char* method = "+[MyFlightPushRequest removeFlightNotificationOperationForFlight:]";
    if (!notification) {
        foundation::logError(method, "myFlightNotification == nil");
        return nullptr;
    }
    auto url = AppSetup::sharedInstance().pushNotificationsUnsubscribeURL();
    auto header = authorization();
    if (!url || !header) {
        foundation::logError(method, "the push service is not configured");
        return nullptr;
    }
    // An unsubscription carries just the common fields, without language, grace period or token.
    // It has no JSON content type, because start() passes its fields as a data dictionary.
    return std::shared_ptr<MyFlightPushRequest>(new MyFlightPushRequest(
        Delete, *url, requestDataForFlight(*notification), {{"Authorization", *header}}, notification->objectID(), false));
}

std::optional<std::string> MyFlightPushRequest::_utf8DeviceTokenEncodeing(const foundation::Bytes& token)
{
    if (token.empty())
        return std::nullopt;
    // The high half of the byte is written first and leading zeros are kept, so 0A becomes "0a"
    // and the text is exactly twice as long as the token.
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(token.size() * 2);
    for (std::uint8_t byte : token) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

void MyFlightPushRequest::setDeviceToken(const std::optional<foundation::Bytes>& token)
{
    constexpr const char* method = "-[MyFlightPushRequest setDeviceToken:]";
    if (!token) {
        foundation::logError(method, "deviceToken == nil");
        return;
    }
    auto text = _utf8DeviceTokenEncodeing(*token);
    if (!text) {
        foundation::logError(method, "tokenString == nil, deviceToken = (empty)");
        return;
    }
    // Replaces a token set earlier, whereas the two refusals above leave an earlier one in place.
    mFields["pushServiceToken"] = *text;
}

void MyFlightPushRequest::start()
{
    // The fields may have gained the token while the request waited, so the wire form is made now.
    if (requestType() == Post) {
        // The fields become one JSON object whose values are strings, so a grace period of 30 is
        // sent as "30", not as a number.
        std::string body = nlohmann::json(mFields).dump();
        setPostData(foundation::Bytes(body.begin(), body.end()));
    } else {
        setDataDictionary(mFields);
    }
    BaseHTTPOperation::start();
}

void MyFlightPushRequest::loadingFinished()
{
    constexpr const char* method = "-[MyFlightPushRequest loadingFinished]";
    // A transport error or a missing body ends here with the record untouched; it is not marked as
    // confirmed.
    if (error() || !recievedData()) {
        foundation::logError(method, "exception = " + (error() ? error()->localizedDescription : std::string("no reply")));
        return;
    }
    const foundation::Bytes& body = *recievedData();
    auto reply = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        foundation::logError(method, "exception = the reply is not a JSON object");
        return;
    }
    std::optional<long> statusCode = integerStatusCode(reply);
    // An empty optional differs from both numbers, so a reply without a usable code is refused
    // along with the wrong ones.
    if (statusCode != 200 && statusCode != 201) {
        foundation::logError(method, "code = " + (statusCode ? std::to_string(*statusCode) : std::string("none")) +
                                         ", dictionary = " + reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    // The record's wish may change on the main thread at any time: decide and write there.
    foundation::dispatchMainSync([this] { confirm(); });
}

// Works on the record as it is now, not as it was when the request was built. The caller waits for
// this to finish, so the raw this it passed stays valid.
void MyFlightPushRequest::confirm()
{
    constexpr const char* method = "-[MyFlightPushRequest loadingFinished]";
    NotificationManager& manager = NotificationManager::sharedNotificationManager();
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& context = storage.managedObjectContext();
    // The record is looked up again by identifier because it may have been deleted while the
    // request was under way; a missing object or one of another type gives null.
    auto record = std::dynamic_pointer_cast<MyFlightNotification>(context.objectWithID(mMyFlightNotificationID));
    if (!record) {
        foundation::logError(method, "exception = no record " + mMyFlightNotificationID.toString());
        return;
    }
    // Both checks are needed. If a flight is subscribed and then removed before the reply, the
    // record's status is already false, so the late success must not mark the removal as done. The
    // newest-request check covers a wish changed and changed back, where the status alone would
    // match.
    if (!manager.isLatestRequest(*this) || record->status() != mRequestedStatus) {
        foundation::logLine("push reply for " + mMyFlightNotificationID.toString() + " superseded by a newer request");
        return;
    }
    record->setSynched(true);
    // Reached only for a confirmed unsubscription whose flight is gone, when the record has
    // nothing left to track. A record that still has a flight or is subscribed stays.
    if (!record->status() && !record->myFlight()) {
        context.deleteObject(record);
        manager.forgetRequests(mMyFlightNotificationID);
    }
    // One save writes either the confirmation or the deletion.
    storage.saveContext();
}
