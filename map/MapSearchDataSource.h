#pragma once
// The data behind the map's search panel: for the area on screen the browse list of the places tab
// or of the gates tab (each built once per area and kept, so groups stay open across tab switches
// and searches), or the text search's two sections (area on screen first), and the remembered
// scroll position of each of the three lists.
// Main thread only; reads the map store's main-thread context.

#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapSearchSectionDescriptionObject.h"
#include "map/Map_BaseDataSource.h"

#include <optional>
#include <string>
#include <vector>

class MapSearchDataSource : public Map_BaseDataSource {
public:
    // The place whose gate row always comes first in the gates list.
    static constexpr std::int64_t FirstGatePoiID = 500058;

    explicit MapSearchDataSource(MapDataManager& dataManager = MapDataManager::sharedInstance(),
                                 const MapBundle& bundle = MapBundle::sharedInstance());

    // The tab: 1 places, 0 gates.
    int poiGroup = 1;
    // Empty: the browse list of poiGroup; else the text search in both areas.
    std::string searchString;

    // Another area drops the cached lists and every remembered position.
    void setMapType(int mapType);
    int mapType() const { return mMapType; }
    // The position of the list shown: the text search's, else the places or the gates list's
    // (another group keeps none and reads 0).
    void setCurrentScrollPosition(float position);
    float currentScrollPosition() const;
    // Drops both cached browse lists and their positions.
    void clearContainersArrays();

    // Builds the sections of the list shown and calls `completion` before returning; the flag and
    // the update block are not used.
    void loadDataForceRemoteUpdate(bool forceRemoteUpdate, UpdateBlock updateBlock, CompletionBlock completion) override;

private:
    std::vector<Row> buildPlacesContainers();
    std::vector<Row> buildGatesContainers();
    MapSearchSectionDescriptionObjectRef searchSection(int mapType);
    void loadBrowseList();
    void loadSearchResults();

    MapDataManager& mDataManager;
    const MapBundle& mBundle;
    int mMapType = 0;
    float mCurrentScrollPosition = 0;
    std::optional<std::vector<Row>> mPlacesContainers;
    std::optional<std::vector<Row>> mGatesContainers;
    float mPlacesPosition = 0;
    float mGatesPosition = 0;
};
