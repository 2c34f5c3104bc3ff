/*
 * Loads the airport service's message list, parses it away from the main thread and hands the
 * result to the delegate; a separate step merges such a list into the store. A reply body goes
 * from loadFinished to a global-queue worker and comes back to the main thread in deliver. A
 * refused status or unusable body travels as nullopt, while an empty vector means a valid reply
 * with nothing to show. The two must stay distinct, because mergeMessages keeps the store for the
 * first and clears it for the second.
 */
#include "app/StatusRequest.h"

#include "core/AirportService.h"
#include "core/StorageManager.h"
#include "core/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"

namespace {

constexpr const char* ResponseMethod = "-[StatusRequest connection:didReceiveResponse:]";
constexpr const char* ParseMethod = "-[StatusRequest parseData:]";

// The string value of the element's first child of that name, without the indentation around it.
std::optional<std::string> childText(const xml::Node& element, std::string_view name)
{
    auto child = element.firstChild(name);
    return child ? std::optional(child->trimmedText()) : std::nullopt;
}

// A start or end date: only a text of more than three characters can be one.
std::optional<foundation::Date> boundDate(const xml::Node& news, std::string_view name)
{
    std::string text = childText(news, name).value_or("");
    // A longer text that cannot be read also gives nullopt, so the message is kept as if it had no
    // such bound.
    return text.size() > 3 ? StatusRequest::dateFromFeed(text) : std::nullopt;
}

// One message, or nullopt when the element is to be left out.
std::optional<foundation::Dictionary> messageFromNews(const xml::Node& news, foundation::Date now)
{
    std::string publishText = childText(news, "publishDate").value_or("");
    // A missing or very short publish date drops the entry without a log line; a longer unreadable
    // one is logged below.
    if (publishText.size() <= 2)
        return std::nullopt;
    auto publish = StatusRequest::dateFromFeed(publishText);
    auto title = childText(news, "title");
    auto text = childText(news, "ingress");
    // Only a missing title or text element counts here: one that is present but empty passes.
    if (!publish || !title || !text) {
        // One broken entry must not cost the traveller the others.
        foundation::logError(ParseMethod, !publish ? "exception unreadable publish date, message skipped"
                                                   : "exception message without title or text skipped");
        return std::nullopt;
    }
    auto start = boundDate(news, "startdate");
    auto end = boundDate(news, "enddate");
    // An end equal to now still counts as current. A start in the future is not filtered out, only
    // passed on.
    if (end && now > *end)
        return std::nullopt;

    foundation::Dictionary message{{"publish", *publish}, {"title", std::move(*title)}, {"message", std::move(*text)}};
    if (start)
        message["start"] = *start;
    if (end)
        message["end"] = *end;
    return message;
}

// Matching on every attribute: a stored message whose span differs (one bound set, the other not)
// is not the listed one.
foundation::Dictionary storedForm(const foundation::Dictionary& message)
{
    foundation::Dictionary keys = message;
    // try_emplace adds a null only where the bound is missing: a message with just an end keeps it
    // and gains a null start.
    keys.try_emplace("start", foundation::Value());
    keys.try_emplace("end", foundation::Value());
    return keys;
}

} // namespace

StatusRequest::StatusRequest(StatusRequestDelegate* delegate)
    : mDelegate(delegate)
{
}

StatusRequest::~StatusRequest() = default;

std::shared_ptr<StatusRequest> StatusRequest::initWithDelegate(StatusRequestDelegate* delegate)
{
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<StatusRequest> request(new StatusRequest(delegate));
    request->startLoading(AirportService::listRequest(ListName), Hold::ByOwner);
    return request;
}

void StatusRequest::cancel()
{
    // A parse already running is not stopped here; its later deliver finds no delegate and stays
    // silent.
    mDelegate = nullptr;
    stopLoading();
}

void StatusRequest::statusRefused(int statusCode)
{
    foundation::logError(ResponseMethod, "StatusRequest: " + std::to_string(statusCode) + " " +
                                             foundation::URLResponse::localizedStringForStatusCode(statusCode));
}

void StatusRequest::loadFailed(const foundation::Error&)
{
    if (mDelegate)
        mDelegate->loginFailedStatusRequest(this);
}

void StatusRequest::loadFinished(foundation::Bytes body, bool statusOk)
{
    if (!statusOk)
        return deliver(std::nullopt);
    parseOnGlobalQueue(std::move(body));
}

void StatusRequest::parseOnGlobalQueue(foundation::Bytes body)
{
    // The worker holds no owning reference and uses copies of the path and the time, so the
    // request may be freed while it runs.
    std::weak_ptr<StatusRequest> weak = weakSelf<StatusRequest>();
    std::string xpath = mXPath;
    const foundation::Date now = foundation::Clock::now();
    foundation::dispatchGlobal([weak, body = std::move(body), xpath = std::move(xpath), now]() mutable {
        std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        auto list = parseMessages(text, now, xpath);
        foundation::Bytes().swap(body);
        foundation::dispatchMain([weak, list = std::move(list)]() mutable {
            // Locked on the main thread only, so the worker can never be the one to destroy the
            // request.
            if (auto request = weak.lock())
                request->deliver(std::move(list));
        });
    });
}

void StatusRequest::deliver(std::optional<std::vector<foundation::Dictionary>> list)
{
    // Nothing may touch the request after this call, as the delegate may let go of it inside.
    if (mDelegate)
        mDelegate->statusRequest(this, std::move(list));
}

std::optional<foundation::Date> StatusRequest::dateFromFeed(std::string_view text)
{
    // Shared by the parse workers: the formatter serializes its own calls.
    static const foundation::DateFormatter formatter(DatePattern, Utils::homeTimeZone(), foundation::PosixLocale);
    return formatter.date(text);
}

std::optional<std::vector<foundation::Dictionary>> StatusRequest::parseMessages(std::string_view body,
                                                                                foundation::Date now,
                                                                                std::string_view xpath)
{
    auto document = xml::Document::parse(body);
    if (!document) {
        foundation::logError(ParseMethod, "exception " + document.error().localizedDescription);
        return std::nullopt;
    }
    // An empty newslist passes this check and yields an empty vector; XML of another kind must
    // not, or the merge would delete every stored message.
    if (document->xpath("//newslist").empty()) {
        foundation::logError(ParseMethod, "exception the reply holds no newslist");
        return std::nullopt;
    }
    std::vector<foundation::Dictionary> messages;
    for (const xml::Node& news : document->xpath(xpath)) {
        if (auto message = messageFromNews(news, now))
            messages.push_back(std::move(*message));
    }
    // Also empty when every entry was left out, for instance because all have expired.
    return messages;
}

void StatusRequest::mergeMessages(const std::optional<std::vector<foundation::Dictionary>>& list)
{
    if (!list)
        return; // an unusable reply says nothing about the messages
    StorageManager& storage = StorageManager::sharedStorageManager();
    if (list->empty()) {
        storage.clearMessages();
        return;
    }
    // Taken before anything is added, so new messages are never in it. With A and B stored and B
    // and C listed, B is struck off, C is added and A is removed at the end.
    std::vector<NotificationRef> stale = storage.getMessages().value_or(std::vector<NotificationRef>{});
    for (const foundation::Dictionary& message : *list) {
        if (NotificationRef stored = storage.getMessageWithData(storedForm(message)))
            std::erase(stale, stored);
        else
            storage.addMessageWithData(foundation::Value(message));
    }
    for (const NotificationRef& message : stale)
        storage.removeMessage(message);
}
