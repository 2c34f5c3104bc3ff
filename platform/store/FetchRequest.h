#pragma once
// A fetch: the entity's name, a predicate, at most one sort key and an optional limit (0: none).
// A plain value, built on any thread and run by a context on its own thread.

#include "platform/store/Predicate.h"

#include <cstddef>
#include <optional>
#include <string>

namespace store {

struct SortKey {
    std::string key;
    bool ascending = true;
};

struct FetchRequest {
    std::string entity;
    Predicate predicate{};
    std::optional<SortKey> sort{};
    std::size_t limit = 0;
};

} // namespace store
