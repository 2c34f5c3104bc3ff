#pragma once
// A map on screen: named layers drawn bottom to top with Cairo, a viewpoint (the map point at the
// view's centre and the resolution in map units per point) that drags pan, pinches and the mouse
// wheel zoom, and zooms that may be animated on the run loop's clock. The bottom map-service
// layer that loaded gives the map its spatial reference, largest extent and zoom levels; the
// resolution stays within those levels and the centre within that extent. A tap on a graphic
// asks its layer's callout delegate whether the callout should show there.
// Main thread only. Made with std::make_shared like every view; layers it holds are shared.

#include "platform/foundation/Error.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/map/Envelope.h"
#include "platform/map/Point.h"
#include "platform/map/SpatialReference.h"
#include "platform/map/TileInfo.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ScrollWheelHandler.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class AnimationHandle;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class TapGestureRecognizer;
}

namespace map {

class Callout;
class Layer;
class MapViewLayerDelegate;
class MapViewTouchDelegate;

class MapView : public ui::View, public ui::ScrollWheelHandler, private ui::GestureRecognizerDelegate {
public:
    explicit MapView(ui::Rect frame = {});
    ~MapView() override;

    static constexpr double AnimationDuration = 0.35;
    // One wheel notch zooms in (or out) by this factor about the mouse.
    static constexpr double WheelZoomFactor = 1.5;

    // --- Layers (bottom first) ---
    // A name already used is freed first (its layer leaves); a layer in another map leaves it.
    void addMapLayer(std::shared_ptr<Layer> layer, std::string name);
    // At the index (past the end: on top).
    void insertMapLayer(std::shared_ptr<Layer> layer, std::string name, std::size_t index);
    // The layer leaves: its loads stop and it reports nothing more.
    void removeMapLayerWithName(std::string_view name);
    // Every layer leaves, and the map forgets its frame (it loads again with the next base layer).
    void removeAllMapLayers();
    const std::vector<std::shared_ptr<Layer>>& mapLayers() const { return m_layers; }
    std::shared_ptr<Layer> mapLayerWithName(std::string_view name) const;

    // --- The map's frame, from its base layer ---
    bool isLoaded() const { return m_loaded; }
    const std::optional<SpatialReference>& spatialReference() const { return m_spatialReference; }
    // The base layer's full extent (null before the map loads).
    const Envelope& maxEnvelope() const { return m_maxEnvelope; }
    // The zoom levels' range in map units per point: the base's tile levels, or none (0 and
    // infinity) when it is not tiled.
    double minResolution() const;
    double maxResolution() const;

    // --- Viewpoint ---
    double resolution() const { return m_resolution; }
    Point mapCenter() const { return m_center; }
    // What the view's bounds show, in map units.
    Envelope visibleArea() const;
    bool isAnimating() const;
    // Every move is kept within the levels and the largest extent; an animated one replaces any
    // running animation, a direct one (or a drag) stops it.
    void zoomToResolution(double resolution, Point center, bool animated);
    // The smallest resolution showing the whole envelope around its centre; an envelope without
    // area (a point) zooms to the finest level.
    void zoomToEnvelope(const Envelope& envelope, bool animated);
    void centerAtPoint(Point point, bool animated);

    // Between map points and points of this view.
    ui::Point toScreenPoint(Point point) const;
    Point toMapPoint(ui::Point point) const;

    Callout& callout() const { return *m_callout; }

    MapViewLayerDelegate* layerDelegate() const { return m_layerDelegate; }
    void setLayerDelegate(MapViewLayerDelegate* delegate) { m_layerDelegate = delegate; }
    MapViewTouchDelegate* touchDelegate() const { return m_touchDelegate; }
    void setTouchDelegate(MapViewTouchDelegate* delegate) { m_touchDelegate = delegate; }

    // Tells the touch delegate of every touch inside the view first.
    ui::View* hitTest(ui::Point point) override;
    void draw(ui::GraphicsContext& context) override;
    void layoutSubviews() override;
    bool scrollWheel(ui::Point location, double steps) override;

private:
    friend class Layer;

    // Reports of the layers.
    void layerDidLoad(Layer& layer);
    void layerDidFailToLoad(Layer& layer, const foundation::Error& error);

    bool contains(const Layer& layer) const;
    void detach(Layer& layer);
    // Takes the frame of the bottom map-service layer that has not failed, once it has loaded;
    // true when the map loaded just now.
    bool adoptBaseLayer();
    void reportMapDidLoad();

    // Sets the viewpoint within the limits; tells the layers and the callout when it moved.
    void setViewpoint(Point center, double resolution);
    void stopAnimation();
    void animateTo(Point center, double resolution);
    double clampedResolution(double resolution) const;
    Point clampedCenter(Point center) const;
    void mapDidChange();
    // Zooms by a factor keeping the map point under `anchor` (view points) where it is.
    void zoomAbout(ui::Point anchor, double resolution);

    void handlePan();
    void handlePinch();
    void handleTap();
    bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer, ui::GestureRecognizer& other) override;

    std::vector<std::shared_ptr<Layer>> m_layers;
    Layer* m_baseLayer = nullptr;
    bool m_loaded = false;
    std::optional<SpatialReference> m_spatialReference;
    Envelope m_maxEnvelope;
    std::vector<LevelOfDetail> m_levels;

    Point m_center;
    double m_resolution = 1;
    ui::Size m_laidOutSize;
    std::shared_ptr<ui::AnimationHandle> m_animation;

    std::shared_ptr<Callout> m_callout;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
    std::shared_ptr<ui::PinchGestureRecognizer> m_pinch;
    std::shared_ptr<ui::TapGestureRecognizer> m_tap;
    Point m_panStartCenter;
    bool m_pinchedDuringPan = false;
    double m_pinchStartResolution = 1;
    Point m_pinchAnchor;

    MapViewLayerDelegate* m_layerDelegate = nullptr;
    MapViewTouchDelegate* m_touchDelegate = nullptr;
    std::vector<foundation::ScopedDelegation> m_recognizerDelegations;
};

} // namespace map
