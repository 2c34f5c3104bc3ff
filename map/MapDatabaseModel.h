#pragma once
// The object model "MapDatabase" of the map store: places, their subcategories, categories and
// zones, with the record classes the store makes for them, and the places' alias elements. Built on any thread; the model a store
// is opened with is read-only afterwards.

#include "platform/store/Model.h"

class MapDatabaseModel {
public:
    static constexpr const char* Name = "MapDatabase";
    // One alias element of a place a row: "name", "poiId", "mapArea".
    static constexpr const char* AliasEntity = "MapPOIAliasItem";
    static store::Model make();
};
