#pragma once
// The store's fetches by entity name, key/value pairs and one sort key. Every fetch runs in the
// context passed, on that context's thread; keys are checked against the model and values bound.

#include "platform/foundation/Value.h"
#include "platform/store/Context.h"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CoreDataUtils {
public:
    using Objects = std::vector<store::ObjectRef>;
    using Sort = std::optional<store::SortKey>;

    // All records of the entity. A failed fetch is an error value (and a log line).
    static std::expected<Objects, foundation::Error> objectsForEntityNamed(std::string_view entity, const Sort& sort,
                                                                           store::Context& context);
    // The count in the context; 0 when the name is not an entity.
    static std::size_t countForEntityNamed(std::string_view entity, store::Context& context);
    // Records whose `key` equals `value`; nullopt when the fetch fails.
    static std::optional<Objects> objectsForEntityNamed(std::string_view entity, std::string_view key,
                                                        const foundation::Value& value, const Sort& sort,
                                                        store::Context& context);
    // The first record of the previous fetch (unsorted), or null.
    static store::ObjectRef objectForEntityNamed(std::string_view entity, std::string_view key,
                                                 const foundation::Value& value, store::Context& context);
    // Records for which every pair matches (any pair with usingOR); no pairs gives all records.
    static std::expected<Objects, foundation::Error> objectsForEntityNamed(std::string_view entity,
                                                                           const foundation::Dictionary& keysAndValues,
                                                                           bool usingOR, const Sort& sort,
                                                                           store::Context& context);

    // Deletes every record of the entity in the context (saved with the context's next save);
    // the number deleted, or an error when the fetch fails.
    static std::expected<std::size_t, foundation::Error> truncateAllForEntityNamed(std::string_view entity,
                                                                                   store::Context& context);

    // Records typed as the system's record class (the entity's factory made them so).
    template<typename T>
    static std::vector<std::shared_ptr<T>> as(const Objects& objects)
    {
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(objects.size());
        for (const auto& object : objects)
            if (auto record = std::dynamic_pointer_cast<T>(object))
                typed.push_back(std::move(record));
        return typed;
    }
};
