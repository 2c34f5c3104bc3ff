/*
 * Records the outcome of a load and passes it to the map view, if the layer is in one. Subclasses
 * call in here once their description is read or has failed.
 */
#include "platform/map/Layer.h"

#include "platform/foundation/Log.h"
#include "platform/map/MapView.h"

namespace map {

Layer::Layer(std::string url)
    : m_url(std::move(url))
{
}

Layer::~Layer() = default;

void Layer::didLoad(std::optional<SpatialReference> spatialReference, Envelope full, Envelope initial)
{
    // All state is stored before the map view is told, so its handler sees the finished layer.
    m_loaded = true;
    m_loadError.reset();
    m_spatialReference = spatialReference;
    m_fullEnvelope = full;
    // Without an initial extent the layer opens on its full one.
    m_initialEnvelope = initial.isNull() ? full : initial;
    if (m_mapView)
        m_mapView->layerDidLoad(*this);
}

void Layer::didFailToLoad(const foundation::Error& error)
{
    m_loadError = error;
    foundation::logError("map::Layer", "\"" + m_name + "\" did not load: " + error.localizedDescription);
    if (m_mapView)
        m_mapView->layerDidFailToLoad(*this, error);
}

void Layer::setNeedsDisplay()
{
    if (m_mapView)
        m_mapView->setNeedsDisplay();
}

} // namespace map
