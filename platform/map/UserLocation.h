#pragma once
// The device's position as the geographic map shows it (the blue dot): the last fix the map heard,
// and whether it is locating now. The map view owns it and updates it in place.
// Main thread only.

#include "platform/map/Annotation.h"
#include "platform/services/Location.h"

#include <optional>

namespace map {

class UserLocation : public Annotation {
public:
    // Nullopt until the first fix.
    const std::optional<services::Location>& location() const { return m_location; }
    bool isUpdating() const { return m_updating; }

    Coordinate coordinate() const override { return m_location ? m_location->coordinate : Coordinate{}; }
    std::string title() const override { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

private:
    friend class GeoMapView;
    std::optional<services::Location> m_location;
    bool m_updating = false;
    std::string m_title;
};

} // namespace map
