/*
 * Turns entity names and key/value pairs into store fetches, and counts or deletes by entity. The
 * unfiltered fetch is the dictionary fetch with no pairs, and truncation builds on it, so both
 * share its log line and error value. The single-key fetch goes straight to the context and
 * reduces a failure to nullopt without logging; the single-object lookup builds on that one.
 */
#include "core/CoreDataUtils.h"

#include "platform/foundation/Log.h"

std::expected<CoreDataUtils::Objects, foundation::Error> CoreDataUtils::objectsForEntityNamed(
    std::string_view entity, const Sort& sort, store::Context& context)
{
    return objectsForEntityNamed(entity, foundation::Dictionary(), false, sort, context);
}

std::size_t CoreDataUtils::countForEntityNamed(std::string_view entity, store::Context& context)
{
    // A failed count also reads as 0, so a caller cannot tell it from an empty entity.
    return context.count(entity).value_or(0);
}

std::expected<std::size_t, foundation::Error> CoreDataUtils::truncateAllForEntityNamed(std::string_view entity,
                                                                                       store::Context& context)
{
    auto objects = objectsForEntityNamed(entity, std::nullopt, context);
    if (!objects)
        return std::unexpected(objects.error());
    // The loop walks the fetched list, not the store, so its size still gives the number deleted
    // afterwards.
    for (const auto& object : *objects)
        context.deleteObject(object);
    return objects->size();
}

std::optional<CoreDataUtils::Objects> CoreDataUtils::objectsForEntityNamed(
    std::string_view entity, std::string_view key, const foundation::Value& value, const Sort& sort,
    store::Context& context)
{
    store::FetchRequest request{std::string(entity), store::Predicate::equal(std::string(key), value), sort};
    auto objects = context.fetch(request);
    if (!objects)
        return std::nullopt;
    return std::move(*objects);
}

store::ObjectRef CoreDataUtils::objectForEntityNamed(std::string_view entity, std::string_view key,
                                                     const foundation::Value& value, store::Context& context)
{
    auto objects = objectsForEntityNamed(entity, key, value, std::nullopt, context);
    // Null stands for both a failed fetch and no match.
    return objects && !objects->empty() ? objects->front() : nullptr;
}

std::expected<CoreDataUtils::Objects, foundation::Error> CoreDataUtils::objectsForEntityNamed(
    std::string_view entity, const foundation::Dictionary& keysAndValues, bool usingOR, const Sort& sort,
    store::Context& context)
{
    std::vector<store::Predicate> terms;
    for (const auto& [key, value] : keysAndValues)
        terms.push_back(store::Predicate::equal(key, value));
    // Pairs a=1 and b=2 give "a=1 or b=2" with usingOR, otherwise "a=1 and b=2". An "or" of no
    // terms would by convention match nothing, so an empty list takes the allOf branch even with
    // usingOR.
    store::Predicate predicate = usingOR && !terms.empty() ? store::Predicate::anyOf(std::move(terms))
                                                           : store::Predicate::allOf(std::move(terms));
    auto objects = context.fetch({std::string(entity), std::move(predicate), sort});
    if (!objects)
        foundation::logError("+[CoreDataUtils objectsForEntityNamed]", "Core Data exception: " + objects.error().localizedDescription);
    return objects;
}
