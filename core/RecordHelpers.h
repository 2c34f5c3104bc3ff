#pragma once
// Shared pieces of the record classes: reading a name-list entry ("code" and "name" attributes)
// into Airport and Airline records, creating one from an entry, removing every record of an
// entity, and keying a reply's entries.

#include "core/CoreDataUtils.h"
#include "core/StorageManager.h"
#include "platform/foundation/Log.h"
#include "platform/store/Object.h"
#include "platform/xml/Node.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A reply's entry with its key, the text of one of its attributes ("" when missing).
struct KeyedEntry {
    std::string key;
    xml::Node element;
};

// The entries of a reply by key: a key named twice keeps its last entry, so one merge can never
// store it twice.
inline std::vector<KeyedEntry> lastEntryPerKey(const std::vector<xml::Node>& elements, std::string_view attribute)
{
    std::vector<KeyedEntry> entries;
    std::unordered_map<std::string, std::size_t> indexOfKey;
    for (const xml::Node& element : elements) {
        std::string key = element.attribute(attribute).value_or("");
        auto [known, isNew] = indexOfKey.try_emplace(key, entries.size());
        if (isNew)
            entries.push_back({std::move(key), element});
        else
            entries[known->second].element = element;
    }
    return entries;
}

inline void writeNameEntry(store::Object& record, const xml::Node& entry)
{
    auto code = entry.attribute("code");
    auto name = entry.attribute("name");
    record.setValue("code", code ? foundation::Value(*code) : foundation::Value());
    record.setValue("name", name ? foundation::Value(*name) : foundation::Value());
}

inline std::optional<std::string> recordName(const store::Object& record)
{
    const foundation::Value& name = record.value("name");
    return name.isNull() ? std::nullopt : std::optional<std::string>(name.stringValue());
}

// A new record from an entry, in the context (the calling thread's when null, saved then).
template<typename Record>
std::shared_ptr<Record> insertNameEntry(std::string_view entity, const xml::Node& entry, store::Context* context)
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& target = context ? *context : storage.managedObjectContext();
    auto record = std::dynamic_pointer_cast<Record>(target.insert(entity));
    if (!record)
        return nullptr;
    record->updateWithXml(entry);
    if (!context)
        storage.saveContext();
    return record;
}

// Sends remove() to every record of the entity (the calling thread's context when null, saved then).
template<typename Record>
void removeAllRecords(std::string_view entity, std::string_view method, store::Context* context)
{
    StorageManager& storage = StorageManager::sharedStorageManager();
    store::Context& target = context ? *context : storage.managedObjectContext();
    auto records = target.fetch({std::string(entity)});
    if (!records) {
        foundation::logError(method, "exception = " + records.error().localizedDescription);
        return;
    }
    for (const auto& record : CoreDataUtils::as<Record>(*records))
        record->remove();
    if (!context)
        storage.saveContext();
}
