/*
 * Supplies the sections of the map's search panel. A load looks at searchString: when empty it
 * shows a cached browse list, building both lists if needed, and otherwise it queries both areas
 * afresh. The scroll position follows the same choice, so searchString and poiGroup must already
 * be set for the list that a position belongs to. Changing the area empties the caches, and the
 * next load refills them.
 */
#include "map/MapSearchDataSource.h"

#include "map/MapPOIItem.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

std::string lowercased(const std::string& text)
{
    std::string lower;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(lower);
    return lower;
}

std::string titleOf(const MapDataItem& item)
{
    return item.title().value_or("");
}

} // namespace

MapSearchDataSource::MapSearchDataSource(MapDataManager& dataManager, const MapBundle& bundle)
    : mDataManager(dataManager)
    , mBundle(bundle)
{
}

void MapSearchDataSource::setMapType(int mapType)
{
    // Setting the same area again keeps the lists, their open groups and the positions. The
    // sections already built stay until the next load.
    if (mapType != mMapType) {
        clearContainersArrays();
        mCurrentScrollPosition = 0;
    }
    mMapType = mapType;
}

void MapSearchDataSource::setCurrentScrollPosition(float position)
{
    // A search takes precedence over the tab, so scrolling through results leaves both browse
    // positions untouched.
    if (!searchString.empty())
        mCurrentScrollPosition = position;
    else if (poiGroup == 1)
        mPlacesPosition = position;
    else if (poiGroup == 0)
        mGatesPosition = position;
}

float MapSearchDataSource::currentScrollPosition() const
{
    if (!searchString.empty())
        return mCurrentScrollPosition;
    if (poiGroup == 1)
        return mPlacesPosition;
    if (poiGroup == 0)
        return mGatesPosition;
    return 0;
}

void MapSearchDataSource::clearContainersArrays()
{
    // Reset means not built yet, which differs from a list that was built and came out empty.
    mPlacesContainers.reset();
    mGatesContainers.reset();
    mPlacesPosition = 0;
    mGatesPosition = 0;
}

void MapSearchDataSource::loadDataForceRemoteUpdate(bool, UpdateBlock, CompletionBlock completion)
{
    if (searchString.empty())
        loadBrowseList();
    else
        loadSearchResults();
    if (completion)
        completion(std::nullopt);
}

std::vector<MapSearchDataSource::Row> MapSearchDataSource::buildPlacesContainers()
{
    std::vector<Row> rows;
    std::string showAll = mBundle.localizedString("search.output.show_all");
    for (auto& subcategory : mDataManager.placesListForMapType(mMapType)) {
        auto group = MapSearchDataContainer::createWithMapDataItem(subcategory);
        rows.push_back(group);
        // A plain subcategory is a single row. A group with three places, one of them untitled,
        // gives four: itself, show-all and two places.
        if (!group->canBeExpanded())
            continue;
        auto all = MapSearchDataContainer::createShowAllContainerWithMapDataItem(subcategory, showAll);
        // The link is weak, so the group's row lives only as long as a list or another holder
        // keeps it.
        all->parentContainer = group;
        rows.push_back(std::move(all));

        auto places = subcategory->pois();
        // Untitled places get no row, yet their ids remain in the group's and the show-all row's
        // lists, which the containers gathered themselves.
        std::erase_if(places, [](const MapPOIItemRef& place) { return titleOf(*place).empty(); });
        // Compares bytes, so capital Z sorts before small a; equal titles keep their order.
        std::stable_sort(places.begin(), places.end(),
                         [](const MapPOIItemRef& a, const MapPOIItemRef& b) { return titleOf(*a) < titleOf(*b); });
        for (auto& place : places) {
            auto row = MapSearchDataContainer::createWithMapDataItem(std::move(place));
            row->parentContainer = group;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<MapSearchDataSource::Row> MapSearchDataSource::buildGatesContainers()
{
    std::vector<Row> rows;
    for (auto& subcategory : mDataManager.gatesListForMapType(mMapType))
        for (auto& place : subcategory->pois()) {
            if (titleOf(*place).empty())
                continue;
            auto row = MapSearchDataContainer::createWithMapDataItem(std::move(place));
            row->isGate = true;
            rows.push_back(std::move(row));
        }
    auto gateNumber = [](const Row& row) {
        // The cast needs no check because every row here was made from a subcategory's place.
        auto place = std::static_pointer_cast<MapPOIItem>(row->dataItem());
        return place->gateNumberString().value_or("");
    };
    // As plain text: A10 before A2.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return gateNumber(a) < gateNumber(b); });
    auto first = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row->dataItem()->id() == FirstGatePoiID; });
    if (first != rows.end())
        std::rotate(rows.begin(), first, first + 1);
    return rows;
}

void MapSearchDataSource::loadBrowseList()
{
    // Both lists are built whichever tab is shown, and an empty one is kept too, so later loads do
    // not query again until clearContainersArrays.
    if (!mPlacesContainers)
        mPlacesContainers = buildPlacesContainers();
    if (!mGatesContainers)
        mGatesContainers = buildGatesContainers();
    // A copy of the cached list holding the same rows, so open groups stay open across loads.
    auto section = std::make_shared<MapSearchSectionDescriptionObject>(
        std::string(), poiGroup == 0 ? *mGatesContainers : *mPlacesContainers);
    section->mapType = mMapType;
    mArrayOfSectionDescriptions = {std::move(section)};
}

MapSearchSectionDescriptionObjectRef MapSearchDataSource::searchSection(int mapType)
{
    std::string area = mBundle.localizedString(mapType == 1 ? "search.output.in_arrivals" : "search.output.in_departures");
    std::vector<Row> rows;
    for (auto& item : mDataManager.findMapItemsWithText(searchString, mapType)) {
        auto row = MapSearchDataContainer::createWithMapDataItem(std::move(item));
        // Keeps a found group from opening, since its places are not listed below it here.
        row->setIsSearchResult(true);
        rows.push_back(std::move(row));
    }
    auto section = std::make_shared<MapSearchSectionDescriptionObject>(
        mBundle.localizedString("search.output.results") + " " + lowercased(area) + ":", std::move(rows));
    section->mapType = mapType;
    return section;
}

void MapSearchDataSource::loadSearchResults()
{
    auto shown = searchSection(mMapType);
    // Area 0 is paired with 1, and any other value with 0. Both sections are present even when
    // they have no rows.
    auto other = searchSection(mMapType == 0 ? 1 : 0);
    mArrayOfSectionDescriptions = {std::move(shown), std::move(other)};
}
