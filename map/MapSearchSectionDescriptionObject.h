#pragma once
// A section of the map's search lists: its rows belong to one area. Main thread only.

#include "map/Map_SectionDescriptionObject.h"

class MapSearchSectionDescriptionObject : public Map_SectionDescriptionObject {
public:
    using Map_SectionDescriptionObject::Map_SectionDescriptionObject;

    // The area of the rows: 0 departure, 1 arrival.
    int mapType = 0;
};
using MapSearchSectionDescriptionObjectRef = std::shared_ptr<MapSearchSectionDescriptionObject>;
