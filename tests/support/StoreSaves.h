#pragma once
// Records the saves a store reports (the main context's did-save notices), each as the number of
// records it wrote by entity, to see how a long write reached the file. Notices arrive on the main
// thread; the number of saves may be read from any thread.

#include "platform/store/Context.h"
#include "platform/store/Store.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class StoreSaves {
public:
    explicit StoreSaves(store::Context& mainContext)
        : m_token(foundation::NotificationCenter::defaultCenter().addObserver(
              store::ContextDidSaveNotification, &mainContext,
              [this](const foundation::Notification& notice) { record(notice); }))
    {
    }

    std::size_t count() const { return m_count.load(); }
    // The records written by the largest save (main thread).
    std::size_t largest() const
    {
        std::size_t most = 0;
        for (const auto& save : m_saves) {
            std::size_t records = 0;
            for (const auto& [entity, written] : save)
                records += written;
            most = std::max(most, records);
        }
        return most;
    }
    // The records of that entity written by all saves together (main thread).
    std::size_t written(const std::string& entity) const
    {
        std::size_t total = 0;
        for (const auto& save : m_saves)
            if (auto found = save.find(entity); found != save.end())
                total += found->second;
        return total;
    }

private:
    void record(const foundation::Notification& notice)
    {
        std::map<std::string, std::size_t> save;
        for (const char* key : {store::InsertedObjectsKey, store::UpdatedObjectsKey, store::DeletedObjectsKey})
            if (const auto* ids = notice.userInfo.at(key).array())
                for (const auto& id : *ids)
                    ++save[id.stringValue().substr(0, id.stringValue().rfind('/'))];
        m_saves.push_back(std::move(save));
        ++m_count;
    }

    std::vector<std::map<std::string, std::size_t>> m_saves;
    std::atomic<std::size_t> m_count{0};
    foundation::ObserverTokenRef m_token;
};

} // namespace testsupport
