#pragma once
// A map of the world by latitude and longitude (web mercator): regions given in degrees or in metres
// across and fitted to the view, centring that keeps the zoom, titled pins for annotations (a tap
// shows the title and subtitle in the callout), the user's position as a dot with its accuracy
// circle while asked to show it, and two looks: standard (a plain drawn map) and satellite (imagery
// tiles from the configured imagery host, fetched and cached by the tiled layer).
// Main thread only. Made with std::make_shared like every view; it shares its annotations.

#include "platform/map/Annotation.h"
#include "platform/map/CoordinateRegion.h"
#include "platform/map/LayerCalloutDelegate.h"
#include "platform/map/MapView.h"
#include "platform/map/UserLocation.h"
#include "platform/services/LocationManagerDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace services {
class LocationManager;
}

namespace map {

class GeoMapViewDelegate;
class GraphicsLayer;
class SatelliteTileLayer;

enum class MapType { Standard, Satellite };

class GeoMapView : public MapView, private LayerCalloutDelegate, private services::LocationManagerDelegate {
public:
    explicit GeoMapView(ui::Rect frame = {});
    ~GeoMapView() override;

    static constexpr const char* SatelliteLayerName = "satellite";
    static constexpr const char* AnnotationLayerName = "annotations";
    // Configuration key of the imagery host (scheme and host, no trailing slash).
    static constexpr const char* SatelliteImageryHostKey = "SatelliteImageryHost";
    // The configured imagery host; "" when the configuration has none (satellite then stays blank).
    static std::string satelliteImageryHost();

    GeoMapViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(GeoMapViewDelegate* delegate) { m_delegate = delegate; }

    // --- Look ---
    MapType mapType() const { return m_mapType; }
    // Keeps the region shown.
    void setMapType(MapType type);

    // --- Region ---
    // What the view shows now.
    CoordinateRegion region() const;
    Coordinate centerCoordinate() const;
    // The region grown along one axis to the view's proportions, so all of it shows.
    CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
    // Shows the whole region, fitted to the view.
    void setRegion(const CoordinateRegion& region, bool animated);
    // Moves the centre keeping the zoom (the longitude span stays; the latitude span follows the
    // projection).
    void setCenterCoordinate(Coordinate center, bool animated);

    ui::Point convertCoordinate(Coordinate coordinate) const;
    Coordinate convertPoint(ui::Point point) const;

    // --- The user's position ---
    bool showsUserLocation() const { return m_showsUserLocation; }
    // On: locates through a location manager of its own and draws the dot from the first fix; off:
    // stops locating and forgets the position.
    void setShowsUserLocation(bool shows);
    UserLocation& userLocation() { return *m_userLocation; }
    const UserLocation& userLocation() const { return *m_userLocation; }
    // A fix is known and lies within the view.
    bool isUserLocationVisible() const;

    // --- Annotations ---
    const std::vector<std::shared_ptr<Annotation>>& annotations() const { return m_annotations; }
    // One already shown is not added twice.
    void addAnnotation(std::shared_ptr<Annotation> annotation);
    void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    // The annotation whose pin is topmost at a point of this view, or nullptr.
    std::shared_ptr<Annotation> annotationAtPoint(ui::Point point) const;

    void draw(ui::GraphicsContext& context) override;

private:
    bool willShowForFeature(GraphicsLayer& layer, const GraphicRef& graphic, Point mapPoint) override;
    void didUpdateLocations(services::LocationManager& manager, const std::vector<services::Location>& locations) override;
    void didFailWithError(services::LocationManager& manager, const foundation::Error& error) override;

    Envelope envelopeOfRegion(const CoordinateRegion& region) const;
    void drawStandardBackground(ui::GraphicsContext& context) const;
    void drawUserLocation(ui::GraphicsContext& context) const;

    GeoMapViewDelegate* m_delegate = nullptr;
    MapType m_mapType = MapType::Standard;
    std::shared_ptr<SatelliteTileLayer> m_satelliteLayer;
    std::shared_ptr<GraphicsLayer> m_annotationLayer;
    // Each annotation with the graphic that draws its pin, in the order added.
    std::vector<std::shared_ptr<Annotation>> m_annotations;
    std::vector<GraphicRef> m_pins;
    bool m_showsUserLocation = false;
    std::unique_ptr<services::LocationManager> m_locationManager;
    std::unique_ptr<UserLocation> m_userLocation;
    // The annotation whose callout shows, if any.
    const Annotation* m_calloutAnnotation = nullptr;
    foundation::ScopedDelegation m_calloutDelegation;
    foundation::ScopedDelegation m_locationDelegation;
};

} // namespace map
