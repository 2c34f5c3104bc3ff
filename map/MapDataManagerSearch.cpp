// The store queries of the map's search panel.

#include "map/MapDataManager.h"

#include "core/CoreDataUtils.h"
#include "platform/foundation/Log.h"
#include "platform/store/CaseFolding.h"

#include <algorithm>

namespace {

using store::Predicate;

// Subcategories of the area that hold at least one place, gates or not, by title.
std::vector<MapSubcategoryItemRef> subcategoriesWithPlaces(store::Context& context, Predicate predicate,
                                                           const char* method)
{
    // A failed fetch is logged under the caller's method name and returned as an empty list, so
    // callers cannot tell a failure from an area without subcategories.
    auto found = context.fetch({"MapSubcategoryItem", std::move(predicate), store::SortKey{"title"}});
    if (!found) {
        foundation::logError(method, found.error().localizedDescription);
        return {};
    }
    auto subcategories = CoreDataUtils::as<MapSubcategoryItem>(*found);
    // Emptiness is tested on the fetched records, not in the query; erasing keeps the title order
    // of the rest.
    std::erase_if(subcategories, [](const MapSubcategoryItemRef& subcategory) { return subcategory->pois().empty(); });
    return subcategories;
}

// Splits an area's subcategories in two: false serves the places list and the text search, true
// the gates list.
Predicate ofArea(int mapType, bool gates)
{
    return Predicate::allOf({Predicate::equal("mapArea", mapType), Predicate::equal("isGateType", gates)});
}

// Whether an element of the "|"-separated list begins with the (folded) text.
bool hasAliasElementBeginningWith(std::string_view alias, std::string_view foldedText)
{
    // The text must be folded already, since only the elements are folded here. With alias
    // "A1|B12" and text "b1", "a1" fails and "b12" matches; a list without a bar is one element.
    std::size_t start = 0;
    while (true) {
        std::size_t bar = alias.find('|', start);
        std::string_view element = alias.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (store::foldCase(element).starts_with(foldedText))
            return true;
        if (bar == std::string_view::npos)
            return false;
        // After a trailing bar this equals the alias length, which substr still accepts: the last
        // element is then empty.
        start = bar + 1;
    }
}

bool hasTitle(const MapDataItem& item)
{
    auto title = item.title();
    return title && !title->empty();
}

} // namespace

std::vector<MapSubcategoryItemRef> MapDataManager::placesListForMapType(int mapType)
{
    if (!mStore)
        return {};
    return sortSubcategoriesWithArray(
        subcategoriesWithPlaces(context(), ofArea(mapType, false), "-[MapDataManager placesListForMapType:]"));
}

// Each pass is stable, so the other subcategories keep their order. Codes 12, 5, 33, 32 stay as
// they are in the pass for 12, become 32, 12, 5, 33 in the pass for 32, and end as 33, 32, 12, 5.
std::vector<MapSubcategoryItemRef> MapDataManager::sortSubcategoriesWithArray(std::vector<MapSubcategoryItemRef> subcategories) const
{
    // From the last detailed code to the first, each moved to the front: the first code leads.
    for (auto code = mDetailedCategoriesIDs.rbegin(); code != mDetailedCategoriesIDs.rend(); ++code)
        std::stable_partition(subcategories.begin(), subcategories.end(),
                              [&](const MapSubcategoryItemRef& subcategory) { return subcategory->id() == *code; });
    return subcategories;
}

std::vector<MapSubcategoryItemRef> MapDataManager::gatesListForMapType(int mapType)
{
    if (!mStore)
        return {};
    return subcategoriesWithPlaces(context(), ofArea(mapType, true), "-[MapDataManager gatesListForMapType:]");
}

std::vector<MapDataItemRef> MapDataManager::findMapItemsWithText(std::string_view text, int forMapType)
{
    std::vector<MapDataItemRef> result;
    if (!mStore || text.empty())
        return result;

    // Subcategories go in before any place is fetched, which puts them ahead of the places in the
    // result.
    for (auto& subcategory : subcategoriesWithPlaces(
             context(), Predicate::allOf({ofArea(forMapType, false), Predicate::beginsWithIgnoringCase("title", text)}),
             "-[MapDataManager findMapItemsWithText:forMapType:]"))
        if (hasTitle(*subcategory))
            result.push_back(std::move(subcategory));

    // The title clause only widens the candidates: a place is found by an alias element.
    auto candidates = context().fetch(
        {"MapPOIItem",
         Predicate::allOf({Predicate::equal("subcategory.mapArea", forMapType),
                           Predicate::anyOf({Predicate::beginsWithIgnoringCase("title", text),
                                             Predicate::containsIgnoringCase("alias", text)})}),
         store::SortKey{"title"}});
    // If this query fails, the subcategories already found are still returned.
    if (!candidates) {
        foundation::logError("-[MapDataManager findMapItemsWithText:forMapType:]", candidates.error().localizedDescription);
        return result;
    }
    // Folded once for all candidates. For the text "12", the alias "B12|C3" passes the query's
    // contains test but is dropped below, while "B1|12A" stays.
    std::string folded = store::foldCase(text);
    for (auto& place : CoreDataUtils::as<MapPOIItem>(*candidates)) {
        auto alias = place->alias();
        if (alias && hasTitle(*place) && hasAliasElementBeginningWith(*alias, folded))
            result.push_back(std::move(place));
    }
    return result;
}
