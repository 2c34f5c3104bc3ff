#pragma once
// The terminal map: one area (0 departure, 1 arrival) from the operator's map services, both
// areas' places read from their feature layers into the map store, an almost clear marker per
// place of the area shown ("Results") so a tap on a place opens its callout, and the pins of the
// last marking ("Pins") with the place's callout.
// Main thread only, except that the features-loaded report reaches the delegate on the store's
// parsing queue; a view being destroyed waits for a report under way. Made with std::make_shared.

#include "map/MapPOICalloutViewDelegate.h"
#include "platform/map/Feature.h"
#include "platform/map/FeatureLayerQueryDelegate.h"
#include "platform/map/Graphic.h"
#include "platform/map/LayerCalloutDelegate.h"
#include "platform/map/LayerDelegate.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewLayerDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MapBundle;
class MapDataManager;
class MapKartixViewDelegate;

namespace map {
class FeatureLayer;
class GraphicsLayer;
class PictureMarkerSymbol;
}

class MapKartixView : public map::MapView,
                      private map::MapViewLayerDelegate,
                      private map::LayerDelegate,
                      private map::FeatureLayerQueryDelegate,
                      private map::LayerCalloutDelegate,
                      private MapPOICalloutViewDelegate {
public:
    // Layer names.
    static constexpr const char* BasemapLayerName = "Basemap Tiled Layer";
    static constexpr const char* POIDataLayerName = "POIData";
    static constexpr const char* DepartureFeatureLayerName = "POIDataLayerDeparture(invisible)";
    static constexpr const char* ArrivalFeatureLayerName = "POIDataLayerArrival(invisible)";
    static constexpr const char* ResultsLayerName = "Results";
    static constexpr const char* PinsLayerName = "Pins";

    // The terminal's reference point and the start resolution (map units a point).
    static constexpr map::Point ReferencePoint{2108, 12930};
    static constexpr double StartResolution = 0.03;
    // A callout stands this far above its place (screen points, -y up).
    static constexpr ui::Point CalloutOffset{0, -48};
    // A gate is framed with the reference point, the frame grown by this factor, after the delay.
    static constexpr double GateFramingFactor = 1.4;
    static constexpr double GateFramingDelay = 0.1;
    // A pinned place's callout nearer the top than this (map units) moves the map up by the nudge.
    static constexpr double TopEdgeRoom = 48;
    static constexpr double TopEdgeNudge = 20;

    // Over the shared map store and module bundle.
    explicit MapKartixView(ui::Rect frame = {});
    // Over a map store and bundle of the caller's (they outlive the view).
    MapKartixView(ui::Rect frame, MapDataManager& dataManager, const MapBundle& bundle);
    ~MapKartixView() override;

    MapKartixViewDelegate* delegate() const;
    void setDelegate(MapKartixViewDelegate* delegate);

    int currentMapType() const { return mCurrentMapType; }
    const std::shared_ptr<map::GraphicsLayer>& graphicsLayer() const { return mGraphicsLayer; }
    const std::shared_ptr<map::GraphicsLayer>& pinsLayer() const { return mPinsLayer; }
    const std::vector<map::GraphicRef>& markedPOIs() const { return mMarkedPOIs; }
    const std::vector<map::FeatureRef>& markedBasePOIs() const { return mMarkedBasePOIs; }
    bool isNeedToCentered() const { return mIsNeedToCentered; }

    // The services' addresses on the operator services host, for an area (0 or 1).
    static std::string baseMapURL(int mapType);
    static std::string poiServiceURL(int mapType);
    static std::string featureLayerURL(int mapType);

    void setupMapLayers();
    void moveToCenter();
    // Another area: the last pins go, the callout is dismissed, the area's layers come.
    void setCurrentMapType(int mapType);
    void changeMapToType(int mapType);
    void cleanLayers();
    // Pins the features (nullptr: a placeholder, skipped); exactly one pin also gets its callout,
    // the map centred on it.
    void markPOIWithGraphList(const std::vector<map::FeatureRef>& list);
    // Pins as above, then frames the first feature with the reference point.
    void markGateWithGraphList(const std::vector<map::FeatureRef>& list);
    // The domain's {"code","name"} pairs of the layer's field; null when it has none.
    static foundation::Value getFieldCodedVaulesFromLayer(const map::FeatureLayer& layer, std::string_view name);
    // Fills the callout for the feature's place; false when the place is not in the store.
    bool setupCalloutWithFeature(const map::FeatureRef& feature);

    // Tells the delegate of the touch first.
    ui::View* hitTest(ui::Point point) override;

private:
    struct Reporter;

    void mapViewDidLoad(map::MapView& mapView) override;
    void layerDidInitializeSpatialReferenceStatus(map::Layer& layer, bool matches) override;
    void layerDidLoad(map::Layer& layer) override;
    void featureLayerDidSelectFeatures(map::FeatureLayer& layer, const std::vector<map::FeatureRef>& features) override;
    bool willShowForFeature(map::GraphicsLayer& layer, const map::GraphicRef& graphic, map::Point mapPoint) override;
    void poiCallout(MapPOICalloutView& callout, std::int64_t didClickInfoButtonWithID) override;

    std::shared_ptr<map::Layer> makeBaseMapLayer(int mapType);
    std::shared_ptr<map::Layer> makePOIDataLayer(int mapType);
    std::shared_ptr<map::FeatureLayer> makeFeatureLayer(int mapType);
    void fillResults(const std::vector<map::FeatureRef>& features);
    std::shared_ptr<map::PictureMarkerSymbol> pinSymbol(const std::string& pictureName);
    bool isMarked(const map::GraphicRef& graphic) const;
    void showPinnedCallout(map::Point point);

    MapDataManager& mDataManager;
    const MapBundle& mBundle;
    std::shared_ptr<Reporter> mReporter;
    int mCurrentMapType = 0;
    std::shared_ptr<map::GraphicsLayer> mGraphicsLayer;
    std::shared_ptr<map::GraphicsLayer> mPinsLayer;
    std::vector<map::GraphicRef> mMarkedPOIs;
    std::vector<map::FeatureRef> mMarkedBasePOIs;
    bool mIsNeedToCentered = false;
    std::shared_ptr<map::PictureMarkerSymbol> mGatePin;
    std::shared_ptr<map::PictureMarkerSymbol> mGeneralPin;
};
