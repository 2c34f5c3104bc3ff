// The airport-message reply on any bytes, read and merged as the program does: a message always
// has its publish date, title and text, a span bound is a date, no message has ended, and after
// the merge into an empty store the stored messages are exactly the listed ones.

#include "fuzz/FuzzSupport.h"

#include "app/StatusRequest.h"
#include "core/StorageManager.h"
#include "platform/foundation/Clock.h"

#include <set>
#include <string>

namespace {

void checkMessage(const foundation::Dictionary& message, foundation::Date now)
{
    auto get = [&message](const char* key) -> const foundation::Value* {
        auto found = message.find(key);
        return found == message.end() ? nullptr : &found->second;
    };
    const foundation::Value* publish = get("publish");
    const foundation::Value* title = get("title");
    const foundation::Value* text = get("message");
    if (!publish || !publish->isDate() || !title || !title->isString() || !text || !text->isString())
        FuzzSupport::fail("a message without its publish date, title or text");
    for (const char* bound : {"start", "end"}) {
        if (const foundation::Value* value = get(bound); value && !value->isDate())
            FuzzSupport::fail(std::string("a span bound that is not a date: ") + bound);
    }
    if (const foundation::Value* end = get("end"); end && now > *end->date())
        FuzzSupport::fail("a message that has ended");
    for (const auto& [key, value] : message) {
        if (key != "publish" && key != "title" && key != "message" && key != "start" && key != "end")
            FuzzSupport::fail("a message with an unknown key: " + key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::setUpStore();
    const foundation::Date now = foundation::Clock::now();
    auto list = StatusRequest::parseMessages(FuzzSupport::text(data, size), now);
    if (!list)
        return 0;
    std::set<std::string> listed;
    for (const foundation::Dictionary& message : *list) {
        checkMessage(message, now);
        listed.insert(*message.at("title").string());
    }

    StorageManager& storage = StorageManager::sharedStorageManager();
    storage.clearMessages();
    StatusRequest::mergeMessages(list);
    std::set<std::string> stored;
    auto all = storage.managedObjectContext().fetch({"Notification"});
    if (!all)
        FuzzSupport::fail("the stored messages cannot be fetched");
    for (const auto& record : *all)
        stored.insert(record->value("title").stringValue());
    if (stored != listed)
        FuzzSupport::fail("the stored messages are not the listed ones");
    return 0;
}
