#pragma once
// Told which area the user picked in the area drop-down list (0 departure, 1 arrival). Called on
// the main thread; the list does not own its delegate.

class MapAreasDropDownListView;

class MapAreasDropDownListViewDelegate {
public:
    virtual ~MapAreasDropDownListViewDelegate() = default;

    virtual void areasDropDownList(MapAreasDropDownListView& list, int didSelectArea) = 0;
};
