#pragma once
// The 48-point header over a section of the map's search results, showing its title.
// Main thread only; made from its interface file "MapSearchSectionHeaderView" (loadFromNib).

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>

class MapSearchSectionHeaderView : public ui::View {
public:
    static constexpr const char* NibName = "MapSearchSectionHeaderView";
    static constexpr double Height = 48;

    static std::shared_ptr<MapSearchSectionHeaderView> loadFromNib(ui::Responder* owner = nullptr);

    // What loading from the interface file ends with.
    void awakeFromNib();

    // Outlet, set by the interface file.
    std::shared_ptr<ui::Label> sectionTitle;
};
