/*
 * Puts degrees, annotations and the user's position on top of a map view that works in Web
 * Mercator units. Regions and coordinates are projected on the way in and back on the way out.
 * Each annotation gets a pin graphic in one graphics layer, and m_annotations and m_pins run in
 * parallel, so an index found in one is used in the other. A touched pin comes back through
 * willShowForFeature(), which fills and shows the callout. Location updates are stored in the user
 * location, redrawn and passed to the delegate.
 */
#include "platform/map/GeoMapView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/map/Callout.h"
#include "platform/map/Feature.h"
#include "platform/map/GeoMapViewDelegate.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/PictureMarkerSymbol.h"
#include "platform/map/SatelliteTileLayer.h"
#include "platform/map/WebMercator.h"
#include "platform/services/LocationManager.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

namespace {

constexpr double PinWidth = 22;
constexpr double PinHeight = 36;
constexpr double DotDiameter = 16;
// Degrees of longitude in one map unit. Web Mercator's x is proportional to longitude, so one
// factor holds everywhere; latitude has no such factor and must be projected.
constexpr double DegreesPerUnit = 180 / (std::numbers::pi * WebMercator::EarthRadius);

// A red pin whose needle's tip is the bottom centre of the picture.
std::shared_ptr<const ui::Image> pinImage()
{
    // Drawn at first use, then shared by all pins.
    static std::shared_ptr<const ui::Image> image = ui::Image::drawn({PinWidth, PinHeight}, 2, [](ui::GraphicsContext& c) {
        c.setStrokeColor(ui::Color::rgb255(90, 90, 90));
        c.setLineWidth(2);
        // The needle is stroked first, from y 20, so that the head, which reaches down to y 21,
        // covers its upper end.
        c.strokeLine({PinWidth / 2, PinWidth - 2}, {PinWidth / 2, PinHeight});
        c.setFillColor(ui::Color::rgb255(214, 32, 32));
        c.fillEllipse({{1, 1}, {PinWidth - 2, PinWidth - 2}});
        c.setFillColor(ui::Color(1, 1, 1, 0.6));
        c.fillEllipse({{PinWidth * 0.3, PinWidth * 0.25}, {PinWidth * 0.25, PinWidth * 0.25}});
    });
    return image;
}

std::shared_ptr<PictureMarkerSymbol> pinSymbol()
{
    auto symbol = std::make_shared<PictureMarkerSymbol>(pinImage());
    // Half the height, 36 / 2 = 18, so that the needle's tip and not the picture's middle marks
    // the point.
    symbol->setOffset({0, PinHeight / 2});
    return symbol;
}

} // namespace

GeoMapView::GeoMapView(ui::Rect frame)
    : MapView(frame)
    , m_annotationLayer(std::make_shared<GraphicsLayer>())
    , m_userLocation(std::make_unique<UserLocation>())
{
    m_calloutDelegation = foundation::ScopedDelegation(m_annotationLayer, static_cast<LayerCalloutDelegate*>(this),
                                                       &GraphicsLayer::setCalloutDelegate);
    addMapLayer(m_annotationLayer, AnnotationLayerName);
    // The whole world across 256 points until told otherwise.
    zoomToResolution(WebMercator::tileInfo().lods.front().resolution, {0, 0}, false);
}

GeoMapView::~GeoMapView() = default;

std::string GeoMapView::satelliteImageryHost()
{
    const foundation::Value& info = foundation::Bundle::main().infoDictionary();
    std::string host = info["QXAConfiguration"][SatelliteImageryHostKey].stringValue();
    // Trailing slashes are removed however many there are. The result may be empty, which
    // setMapType() checks for.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

// --- Look ---

void GeoMapView::setMapType(MapType type)
{
    if (type == m_mapType)
        return;
    m_mapType = type;
    // Read before the layers change, because adding or removing the satellite layer can alter the
    // map's levels and extent; the zoom at the end puts the same view back.
    Point center = mapCenter();
    double keptResolution = resolution();
    if (type == MapType::Satellite) {
        std::string host = satelliteImageryHost();
        if (host.empty())
            foundation::logError("map::GeoMapView", "no SatelliteImageryHost configured: the satellite map stays blank");
        m_satelliteLayer = std::make_shared<SatelliteTileLayer>(std::move(host));
        // At the bottom, under the pins; it gives the map its levels and extent.
        insertMapLayer(m_satelliteLayer, SatelliteLayerName, 0);
    } else {
        removeMapLayerWithName(SatelliteLayerName);
        m_satelliteLayer.reset();
    }
    zoomToResolution(keptResolution, center, false);
    setNeedsDisplay();
}

// --- Region ---

Envelope GeoMapView::envelopeOfRegion(const CoordinateRegion& region) const
{
    Point center = WebMercator::pointForCoordinate(region.center);
    double halfLatitude = std::abs(region.span.latitudeDelta) / 2;
    // Mercator stretches latitudes more the farther they are from the equator, so both edges are
    // projected instead of scaling the span.
    double top = WebMercator::pointForCoordinate({region.center.latitude + halfLatitude, region.center.longitude}).y;
    double bottom = WebMercator::pointForCoordinate({region.center.latitude - halfLatitude, region.center.longitude}).y;
    double width = std::abs(region.span.longitudeDelta) / DegreesPerUnit;
    // The height is right but is laid evenly around the projected centre. A span of 20° around 60°
    // north therefore covers about 47.9° to 68.9°, not 50° to 70°.
    return Envelope::centeredAt(center, width, top - bottom);
}

// The centre is the middle in map units, so away from the equator its latitude is not midway
// between the top and bottom latitudes, though their difference is the true span.
static CoordinateRegion regionOfEnvelope(const Envelope& envelope)
{
    Coordinate center = WebMercator::coordinateForPoint(envelope.center());
    double top = WebMercator::coordinateForPoint({envelope.center().x, envelope.ymax}).latitude;
    double bottom = WebMercator::coordinateForPoint({envelope.center().x, envelope.ymin}).latitude;
    return {center, {top - bottom, envelope.width() * DegreesPerUnit}};
}

CoordinateRegion GeoMapView::region() const
{
    return regionOfEnvelope(visibleArea());
}

Coordinate GeoMapView::centerCoordinate() const
{
    return WebMercator::coordinateForPoint(mapCenter());
}

CoordinateRegion GeoMapView::regionThatFits(const CoordinateRegion& region) const
{
    ui::Size size = bounds().size;
    Envelope envelope = envelopeOfRegion(region);
    // Without a view size or an area there is no scale to work out, and the region goes back
    // unchanged. The test is written so that a NaN size is caught as well.
    if (!(size.width > 0 && size.height > 0) || envelope.isEmpty())
        return region;
    // Map units per point needed for each direction; the larger one shows the whole region. For a
    // 400 by 800 view and a 4000 by 4000 envelope it is max(10, 5) = 10, and the result covers
    // 4000 by 8000 units.
    double fitted = std::max(envelope.width() / size.width, envelope.height() / size.height);
    CoordinateRegion result =
        regionOfEnvelope(Envelope::centeredAt(envelope.center(), size.width * fitted, size.height * fitted));
    // The caller's centre is put back so that projecting and unprojecting adds no rounding error
    // to it.
    result.center = region.center;
    return result;
}

void GeoMapView::setRegion(const CoordinateRegion& region, bool animated)
{
    // An invalid centre leaves the map where it is.
    if (!region.center.isValid())
        return;
    zoomToEnvelope(envelopeOfRegion(region), animated);
}

void GeoMapView::setCenterCoordinate(Coordinate center, bool animated)
{
    if (!center.isValid())
        return;
    centerAtPoint(WebMercator::pointForCoordinate(center), animated);
}

ui::Point GeoMapView::convertCoordinate(Coordinate coordinate) const
{
    return toScreenPoint(WebMercator::pointForCoordinate(coordinate));
}

Coordinate GeoMapView::convertPoint(ui::Point point) const
{
    return WebMercator::coordinateForPoint(toMapPoint(point));
}

// --- The user's position ---

void GeoMapView::setShowsUserLocation(bool shows)
{
    if (shows == m_showsUserLocation)
        return;
    m_showsUserLocation = shows;
    m_userLocation->m_updating = shows;
    if (shows) {
        m_locationManager = std::make_unique<services::LocationManager>();
        m_locationDelegation = foundation::ScopedDelegation(
            *m_locationManager, static_cast<services::LocationManagerDelegate*>(this), &services::LocationManager::setDelegate);
        // Started after the delegate is set, so the first position cannot be missed.
        m_locationManager->startUpdatingLocation();
    } else {
        // The delegation refers to the manager, so it is ended while the manager still exists.
        m_locationDelegation.reset();
        m_locationManager.reset();
        // Forgotten, so switching the display on again shows no dot at an old place before a new
        // position arrives.
        m_userLocation->m_location.reset();
    }
    setNeedsDisplay();
}

bool GeoMapView::isUserLocationVisible() const
{
    const auto& location = m_userLocation->location();
    return location && visibleArea().contains(WebMercator::pointForCoordinate(location->coordinate));
}

void GeoMapView::didUpdateLocations(services::LocationManager&, const std::vector<services::Location>& locations)
{
    if (locations.empty())
        return;
    // Only the last entry of a batch is kept. It is stored before the delegate is told, so the
    // delegate reads the new position.
    m_userLocation->m_location = locations.back();
    setNeedsDisplay();
    if (m_delegate)
        m_delegate->didUpdateUserLocation(*this, *m_userLocation);
}

void GeoMapView::didFailWithError(services::LocationManager&, const foundation::Error& error)
{
    // The last known position is not cleared and stays drawn after a failure.
    if (m_delegate)
        m_delegate->didFailToLocateUserWithError(*this, error);
}

// --- Annotations ---

void GeoMapView::addAnnotation(std::shared_ptr<Annotation> annotation)
{
    // Null is ignored, and so is an annotation already present, compared by pointer: a second
    // entry would break the one pin per annotation that removal relies on.
    if (!annotation || std::ranges::find(m_annotations, annotation) != m_annotations.end())
        return;
    // The coordinate is read here once. An annotation that changes its place later keeps its old
    // pin until it is removed and added again.
    auto feature = std::make_shared<const Feature>(foundation::Value(), WebMercator::pointForCoordinate(annotation->coordinate()));
    GraphicRef pin = Graphic::graphicWithFeature(std::move(feature), pinSymbol());
    // Both lists grow together; each must be changed in the same way at the same index.
    m_annotations.push_back(std::move(annotation));
    m_pins.push_back(pin);
    m_annotationLayer->addGraphic(std::move(pin));
}

void GeoMapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation)
{
    auto it = std::ranges::find(m_annotations, annotation);
    if (it == m_annotations.end())
        return;
    // Taken as a number because erasing from m_annotations invalidates the iterator, and the same
    // position is still needed in m_pins.
    std::size_t index = std::size_t(it - m_annotations.begin());
    // The callout's annotation is held as a bare pointer, so it is cleared before the list gives
    // up its share of the object.
    if (m_calloutAnnotation == annotation.get()) {
        callout().dismiss();
        m_calloutAnnotation = nullptr;
    }
    m_annotationLayer->removeGraphic(m_pins[index]);
    m_annotations.erase(it);
    m_pins.erase(m_pins.begin() + std::ptrdiff_t(index));
}

void GeoMapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations)
{
    for (const auto& annotation : annotations)
        removeAnnotation(annotation);
}

std::shared_ptr<Annotation> GeoMapView::annotationAtPoint(ui::Point point) const
{
    GraphicRef pin = m_annotationLayer->hitTest(point);
    auto it = std::ranges::find(m_pins, pin);
    // The hit test gives null where there is no pin; otherwise the pin's index leads to its
    // annotation.
    return pin && it != m_pins.end() ? m_annotations[std::size_t(it - m_pins.begin())] : nullptr;
}

bool GeoMapView::willShowForFeature(GraphicsLayer&, const GraphicRef& graphic, Point)
{
    auto it = std::ranges::find(m_pins, graphic);
    if (it == m_pins.end())
        return false;
    const auto& annotation = m_annotations[std::size_t(it - m_pins.begin())];
    std::string text = annotation->title();
    // An annotation without a title gets no callout, even when it has a subtitle.
    if (text.empty())
        return false;
    if (std::string subtitle = annotation->subtitle(); !subtitle.empty())
        text += "\n" + subtitle;
    auto label = std::make_shared<ui::Label>();
    label->setNumberOfLines(0);
    label->setText(std::move(text));
    // The callout takes its size from the label's frame, so the label is sized after its text is
    // set and before it is handed over.
    label->sizeToFit();
    callout().setCustomView(label);
    // Pins in m_pins are made with a point, so the geometry is there to read. The offset lifts the
    // callout's tip by 36 points, from the needle's tip to the top of the pin.
    callout().showCalloutAt(*graphic->geometry(), {0, -PinHeight}, true);
    // Remembered so that removing this annotation also takes down its callout.
    m_calloutAnnotation = annotation.get();
    // The callout has been filled and shown here, so nothing is left for the caller to show.
    return false;
}

// --- Drawing ---

void GeoMapView::drawStandardBackground(ui::GraphicsContext& context) const
{
    context.setFillColor(ui::Color::rgb255(233, 229, 220));
    context.fillRect(bounds());
    // A graticule, ten lines or so across whatever is shown, on round degrees.
    CoordinateRegion shown = region();
    // The largest power of ten not above half the span: 30° gives 15, so a step of 10° and about
    // three lines, while 19° gives 9.5, so 1° and about nineteen. The lower bound keeps the
    // logarithm finite for a zero span.
    double step = std::pow(10, std::floor(std::log10(std::max(shown.span.longitudeDelta, 1e-6) / 2)));
    // A NaN span passes through std::max() and is stopped here.
    if (!(step > 0) || !std::isfinite(step))
        return;
    context.setStrokeColor(ui::Color::rgb255(205, 200, 190));
    context.setLineWidth(1);
    ui::Rect b = bounds();
    // Screen y grows downward, so the top left corner has the smallest longitude and the greatest
    // latitude.
    Coordinate topLeft = convertPoint({b.minX(), b.minY()});
    Coordinate bottomRight = convertPoint({b.maxX(), b.maxY()});
    // Starts at the first multiple of the step inside the view: with a left edge at 12.3° and a
    // step of 10° that is 20°.
    for (double lon = std::ceil(topLeft.longitude / step) * step; lon <= bottomRight.longitude && lon < 180; lon += step) {
        // Meridians are vertical lines in this projection, so any latitude gives the same x;
        // below, parallels are horizontal and any longitude will do.
        double x = convertCoordinate({0, lon}).x;
        context.strokeLine({x, b.minY()}, {x, b.maxY()});
    }
    for (double lat = std::ceil(bottomRight.latitude / step) * step; lat <= topLeft.latitude && lat < 90; lat += step) {
        double y = convertCoordinate({lat, 0}).y;
        context.strokeLine({b.minX(), y}, {b.maxX(), y});
    }
}

void GeoMapView::drawUserLocation(ui::GraphicsContext& context) const
{
    const auto& location = m_userLocation->location();
    if (!m_showsUserLocation || !location)
        return;
    ui::Point at = convertCoordinate(location->coordinate);
    if (location->hasValidAccuracy() && resolution() > 0) {
        // Metres on the ground become map units, which Mercator stretches with latitude, and then
        // points. At 60° a metre is about 2 units, so 50 m is 100 units, or a radius of 20 points
        // at 5 units a point.
        double radius = location->horizontalAccuracy * WebMercator::unitsPerMeter(location->coordinate.latitude) / resolution();
        context.setFillColor(ui::Color(0.2, 0.45, 1, 0.15));
        context.fillEllipse({{at.x - radius, at.y - radius}, {2 * radius, 2 * radius}});
    }
    context.setFillColor(ui::Color::whiteColor());
    // A white disc 20 points across, 2 wider on each side than the blue dot, leaves a ring around
    // it.
    context.fillEllipse({{at.x - DotDiameter / 2 - 2, at.y - DotDiameter / 2 - 2}, {DotDiameter + 4, DotDiameter + 4}});
    context.setFillColor(ui::Color::rgb255(0, 122, 255));
    context.fillEllipse({{at.x - DotDiameter / 2, at.y - DotDiameter / 2}, {DotDiameter, DotDiameter}});
}

void GeoMapView::draw(ui::GraphicsContext& context)
{
    // Painting goes from back to front: the plain background for the standard type, then the
    // layers with the pins, then the user's dot above them all.
    if (m_mapType == MapType::Standard)
        drawStandardBackground(context);
    MapView::draw(context);
    drawUserLocation(context);
}

} // namespace map
