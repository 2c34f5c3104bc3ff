#pragma once
// One fetch of the airport messages from the operator's airport service ("statusmessage"): the
// reply is read on the global high-priority queue and the messages it keeps are handed to the
// delegate on the main thread; mergeMessages() writes such a list into the store.
// Main thread only: made, cancelled and freed there. The delegate keeps the request; a request
// freed or cancelled before it answered calls nobody.

#include "app/StatusRequestDelegate.h"
#include "core/ConnectionRequest.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StatusRequest : public ConnectionRequest {
public:
    static constexpr const char* ListName = "statusmessage";
    static constexpr const char* MessagesXPath = "//newslist/news";
    // The feed's date form, read in the home zone with machine digits.
    static constexpr const char* DatePattern = "dd.MM.yyyy HH:mm:ss";

    // Starts loading at once on the main run loop.
    static std::shared_ptr<StatusRequest> initWithDelegate(StatusRequestDelegate* delegate);
    ~StatusRequest() override;

    // Stops the load and forgets the delegate: nothing is reported afterwards, also when the reply
    // is already being read.
    void cancel();
    StatusRequestDelegate* delegate() const { return mDelegate; }

    // The messages of a reply body, in document order: each `news` of the list with its publish
    // date, title and text ("publish", "title", "message") and, when given, "start" and "end".
    // A `news` without a title, a text or a readable publish date, or whose end lies before `now`,
    // is left out. nullopt for a body that is not XML or has no `newslist`. Any thread.
    static std::optional<std::vector<foundation::Dictionary>> parseMessages(std::string_view body, foundation::Date now,
                                                                            std::string_view xpath = MessagesXPath);
    // A feed date ("dd.MM.yyyy HH:mm:ss", home zone); nullopt when unreadable. Any thread.
    static std::optional<foundation::Date> dateFromFeed(std::string_view text);

    // Brings the stored messages in line with a fetched list. nullopt keeps every message and its
    // seen mark; an empty list deletes them all; otherwise a listed message already stored keeps
    // its record (and its seen mark), a new one is added unseen, and a stored one the list no
    // longer names is deleted. Main thread.
    static void mergeMessages(const std::optional<std::vector<foundation::Dictionary>>& list);

private:
    explicit StatusRequest(StatusRequestDelegate* delegate);

    void statusRefused(int statusCode) override;
    void loadFinished(foundation::Bytes body, bool statusOk) override;
    void loadFailed(const foundation::Error& error) override;

    void parseOnGlobalQueue(foundation::Bytes body);
    void deliver(std::optional<std::vector<foundation::Dictionary>> list);

    StatusRequestDelegate* mDelegate;
    std::string mXPath = MessagesXPath;
};
using StatusRequestRef = std::shared_ptr<StatusRequest>;
