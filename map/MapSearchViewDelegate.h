#pragma once
// What the map's search panel tells the map screen: its animated closing has ended, or the user
// chose places or a gate (the place ids to mark and the area they lie in). Called on the main thread.

#include <cstdint>
#include <vector>

class MapSearchView;

class MapSearchViewDelegate {
public:
    virtual ~MapSearchViewDelegate() = default;

    virtual void searchViewDidClosed(MapSearchView& searchView) = 0;
    // A place, a group's show-all row or a plain subcategory.
    virtual void searchViewDidSelecteListOfPOI(const std::vector<std::int64_t>& poiIDs, int withMapType) = 0;
    // A gate of the gates tab.
    virtual void searchViewDidSelectListOfGates(const std::vector<std::int64_t>& poiIDs, int withMapType) = 0;
};
