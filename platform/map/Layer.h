#pragma once
// The base of a map view's layers: a map service's URL, the layer's name in its map view, its
// loading state and what it learnt of its extent and spatial reference. A layer begins to load
// when it first joins a map view and stops every load (and report) when it leaves.
// Main thread only; layers are shared (std::shared_ptr), the map view holds the ones it shows.

#include "platform/foundation/Error.h"
#include "platform/map/Envelope.h"
#include "platform/map/SpatialReference.h"

#include <optional>
#include <string>

namespace ui {
class GraphicsContext;
}

namespace map {

class LayerDelegate;
class MapView;

class Layer {
public:
    // `url` is the service's (escaped) address; "" for layers of local content.
    explicit Layer(std::string url = {});
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    const std::string& url() const { return m_url; }
    // The name it was added under; "" outside a map view.
    const std::string& name() const { return m_name; }
    LayerDelegate* delegate() const { return m_delegate; }
    void setDelegate(LayerDelegate* delegate) { m_delegate = delegate; }

    bool isLoaded() const { return m_loaded; }
    // Why it did not load, once it failed.
    const std::optional<foundation::Error>& loadError() const { return m_loadError; }
    // Known once loaded (when the service says).
    const std::optional<SpatialReference>& spatialReference() const { return m_spatialReference; }
    const Envelope& fullEnvelope() const { return m_fullEnvelope; }
    const Envelope& initialEnvelope() const { return m_initialEnvelope; }

    // The map view showing it, or nullptr.
    MapView* mapView() const { return m_mapView; }

    // Whether it can stand at the bottom of a map and give the map its frame (spatial reference,
    // largest extent, zoom levels): the map-service layers can.
    virtual bool canBeBaseLayer() const { return false; }

protected:
    friend class MapView;

    // The map view calls these.
    // Joined a map view: start loading unless loaded (or loading) already.
    virtual void startLoading() {}
    // Left its map view: abandon every load in progress.
    virtual void stopLoading() {}
    // The visible area or the view's size changed.
    virtual void mapDidChange() {}
    // Draws what it shows into the map view's bounds (map view coordinates).
    virtual void draw(ui::GraphicsContext& context) {}

    // Subclasses call these when their description is read; the map view reports on.
    void didLoad(std::optional<SpatialReference> spatialReference, Envelope full, Envelope initial);
    void didFailToLoad(const foundation::Error& error);
    // Redraws the map view, if any.
    void setNeedsDisplay();

private:
    std::string m_url;
    std::string m_name;
    LayerDelegate* m_delegate = nullptr;
    MapView* m_mapView = nullptr;
    bool m_loaded = false;
    std::optional<foundation::Error> m_loadError;
    std::optional<SpatialReference> m_spatialReference;
    Envelope m_fullEnvelope;
    Envelope m_initialEnvelope;
};

} // namespace map
