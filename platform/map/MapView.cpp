/*
 * Shows a stack of layers around one viewpoint and turns drags, pinches, wheel steps and zoom
 * calls into changes of it. Each move ends in setViewpoint, which limits the centre and
 * resolution, stores them and, if they changed, lets mapDidChange tell the layers and the callout.
 * Layers report back when they load or fail, and adoptBaseLayer then picks the one whose extent
 * and levels set those limits. Delegates may remove layers while they are being called, so
 * mapDidChange and handleTap walk copies of the list and contains is asked again after such calls.
 */
#include "platform/map/MapView.h"

#include "platform/map/Callout.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/Layer.h"
#include "platform/map/LayerCalloutDelegate.h"
#include "platform/map/LayerDelegate.h"
#include "platform/map/MapViewLayerDelegate.h"
#include "platform/map/MapViewTouchDelegate.h"
#include "platform/map/TiledMapServiceLayer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace map {

MapView::MapView(ui::Rect frame)
    : ui::View(frame)
{
    setClipsToBounds(true);
    setMultipleTouchEnabled(true);
    m_callout = std::make_shared<Callout>(*this);
    addSubview(m_callout);
    m_pan = std::make_shared<ui::PanGestureRecognizer>([this](ui::GestureRecognizer&) { handlePan(); });
    m_pinch = std::make_shared<ui::PinchGestureRecognizer>([this](ui::GestureRecognizer&) { handlePinch(); });
    m_tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { handleTap(); });
    // The recognizers' actions reach this view too: both go with the view.
    for (const std::shared_ptr<ui::GestureRecognizer>& recognizer :
         {std::shared_ptr<ui::GestureRecognizer>(m_pan), std::shared_ptr<ui::GestureRecognizer>(m_pinch),
          std::shared_ptr<ui::GestureRecognizer>(m_tap)}) {
        recognizer->setDelegate(this);
        m_recognizerDelegations.emplace_back(recognizer, [](ui::GestureRecognizer& alive) {
            alive.setDelegate(nullptr);
            alive.removeAllTargets();
        });
    }
    addGestureRecognizer(m_pan);
    addGestureRecognizer(m_pinch);
    addGestureRecognizer(m_tap);
}

MapView::~MapView()
{
    // The animation's step captures this view by plain pointer, so it is cancelled before the
    // members go. Layers are shared and may outlive the view, so each one's pointer back to it is
    // cleared.
    stopAnimation();
    for (auto& layer : m_layers)
        detach(*layer);
}

// --- Layers ---

void MapView::addMapLayer(std::shared_ptr<Layer> layer, std::string name)
{
    insertMapLayer(std::move(layer), std::move(name), m_layers.size());
}

void MapView::insertMapLayer(std::shared_ptr<Layer> layer, std::string name, std::size_t index)
{
    if (!layer)
        return;
    // The layer leaves its present map first, which may be this one, and then the name is freed.
    // Both can shorten m_layers, so the index is limited only at the insertion.
    if (MapView* other = layer->mapView())
        other->removeMapLayerWithName(layer->name());
    removeMapLayerWithName(name);
    layer->m_name = std::move(name);
    layer->m_mapView = this;
    m_layers.insert(m_layers.begin() + std::ptrdiff_t(std::min(index, m_layers.size())), layer);
    if (layer->isLoaded()) {
        if (adoptBaseLayer())
            reportMapDidLoad();
        // Adopting a base may leave the viewpoint unmoved, and then nobody is told, so a layer
        // that comes already loaded is told of the map here.
        layer->mapDidChange();
    } else {
        layer->startLoading();
    }
    setNeedsDisplay();
}

// The name serves only for the search: a caller may pass the layer's own name, which detach
// clears.
void MapView::removeMapLayerWithName(std::string_view name)
{
    auto it = std::ranges::find_if(m_layers, [&](auto& layer) { return layer->name() == name; });
    if (it == m_layers.end())
        return;
    // This copy keeps the layer alive once it is erased. It leaves the list before adoptBaseLayer
    // runs, so it cannot be chosen again.
    std::shared_ptr<Layer> layer = *it;
    m_layers.erase(it);
    detach(*layer);
    if (adoptBaseLayer())
        reportMapDidLoad();
    setNeedsDisplay();
}

void MapView::removeAllMapLayers()
{
    auto layers = std::move(m_layers);
    m_layers.clear();
    for (auto& layer : layers)
        detach(*layer);
    // The centre and resolution stay as they were, but with m_loaded false the next base layer
    // zooms to its own initial extent.
    m_loaded = false;
    m_spatialReference.reset();
    m_maxEnvelope = {};
    m_levels.clear();
    m_callout->dismiss();
    setNeedsDisplay();
}

std::shared_ptr<Layer> MapView::mapLayerWithName(std::string_view name) const
{
    for (auto& layer : m_layers)
        if (layer->name() == name)
            return layer;
    return nullptr;
}

// Asks the layer's back pointer instead of searching the list. detach clears that pointer, so this
// turns false as soon as a delegate removes the layer.
bool MapView::contains(const Layer& layer) const
{
    return layer.m_mapView == this;
}

void MapView::detach(Layer& layer)
{
    layer.stopLoading();
    layer.m_mapView = nullptr;
    layer.m_name.clear();
    // Only the pointer is dropped: the map keeps the old base's extent and levels until another
    // base is adopted or all layers are removed.
    if (m_baseLayer == &layer)
        m_baseLayer = nullptr;
}

bool MapView::adoptBaseLayer()
{
    // The lowest candidate that has not failed decides, even while it is still loading: a loaded
    // one above it must wait. Once the lower one fails, the next call passes over it.
    auto it = std::ranges::find_if(m_layers, [](auto& layer) { return layer->canBeBaseLayer() && !layer->loadError(); });
    if (it == m_layers.end() || !(*it)->isLoaded() || it->get() == m_baseLayer)
        return false;
    Layer& base = **it;
    m_baseLayer = &base;
    m_spatialReference = base.spatialReference();
    m_maxEnvelope = base.fullEnvelope();
    m_levels.clear();
    if (auto* tiled = dynamic_cast<TiledMapServiceLayer*>(&base); tiled && tiled->tileInfo())
        m_levels = tiled->tileInfo()->lods;
    if (m_loaded) {
        setViewpoint(m_center, m_resolution); // within the new limits
        return false;
    }
    m_loaded = true;
    // zoomToEnvelope returns early for a null envelope without stopping anything, so a running
    // animation is ended here.
    stopAnimation();
    zoomToEnvelope(base.initialEnvelope(), false);
    return true;
}

void MapView::reportMapDidLoad()
{
    if (m_layerDelegate)
        m_layerDelegate->mapViewDidLoad(*this);
}

void MapView::layerDidLoad(Layer& layer)
{
    // Holds the layer through the calls below, since a delegate may remove it and drop the last
    // other reference.
    std::shared_ptr<Layer> keep = mapLayerWithName(layer.name());
    bool mapLoaded = adoptBaseLayer();
    layer.mapDidChange();
    setNeedsDisplay();
    if (mapLoaded)
        reportMapDidLoad();
    // The map's delegate may have removed the layer in mapViewDidLoad; a layer that has left
    // reports nothing more.
    if (!contains(layer))
        return;
    if (m_layerDelegate) {
        bool matches = !layer.spatialReference() || !m_spatialReference || *layer.spatialReference() == *m_spatialReference;
        m_layerDelegate->layerDidInitializeSpatialReferenceStatus(layer, matches);
    }
    if (contains(layer) && layer.delegate())
        layer.delegate()->layerDidLoad(layer);
}

void MapView::layerDidFailToLoad(Layer& layer, const foundation::Error& error)
{
    std::shared_ptr<Layer> keep = mapLayerWithName(layer.name());
    // With this layer out of the running, a loaded one above it may become the base now.
    if (adoptBaseLayer())
        reportMapDidLoad();
    if (contains(layer) && layer.delegate())
        layer.delegate()->layerDidFailToLoad(layer, error);
}

// --- Viewpoint ---

double MapView::minResolution() const
{
    // The levels run from coarsest to finest, so resolutions 100, 50, 25 give a range of 25 to
    // 100.
    return m_levels.empty() ? 0 : m_levels.back().resolution;
}

double MapView::maxResolution() const
{
    return m_levels.empty() ? std::numeric_limits<double>::infinity() : m_levels.front().resolution;
}

Envelope MapView::visibleArea() const
{
    ui::Size size = bounds().size;
    return Envelope::centeredAt(m_center, size.width * m_resolution, size.height * m_resolution);
}

ui::Point MapView::toScreenPoint(Point point) const
{
    ui::Rect b = bounds();
    // Map y grows upwards and view y downwards, hence the minus. With the centre at (0, 0) and
    // resolution 2, map point (20, 10) lies 10 points right of the middle and 5 above it.
    // toMapPoint is the exact inverse.
    return {b.midX() + (point.x - m_center.x) / m_resolution, b.midY() - (point.y - m_center.y) / m_resolution};
}

Point MapView::toMapPoint(ui::Point point) const
{
    ui::Rect b = bounds();
    return {m_center.x + (point.x - b.midX()) * m_resolution, m_center.y - (point.y - b.midY()) * m_resolution};
}

double MapView::clampedResolution(double resolution) const
{
    // Written as a negated test so that NaN fails it too; an unusable value keeps the present
    // resolution.
    if (!(resolution > 0) || !std::isfinite(resolution))
        return m_resolution;
    return std::clamp(resolution, minResolution(), maxResolution());
}

Point MapView::clampedCenter(Point center) const
{
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return m_center;
    if (m_maxEnvelope.isNull())
        return center;
    return {std::clamp(center.x, m_maxEnvelope.xmin, m_maxEnvelope.xmax),
            std::clamp(center.y, m_maxEnvelope.ymin, m_maxEnvelope.ymax)};
}

void MapView::setViewpoint(Point center, double resolution)
{
    center = clampedCenter(center);
    resolution = clampedResolution(resolution);
    // Without a change nobody is told, which spares the layers work while a drag pushes against
    // the limits.
    if (center == m_center && resolution == m_resolution)
        return;
    m_center = center;
    m_resolution = resolution;
    mapDidChange();
}

bool MapView::isAnimating() const
{
    return m_animation && m_animation->isRunning();
}

void MapView::stopAnimation()
{
    if (m_animation) {
        m_animation->cancel();
        m_animation = nullptr;
    }
}

void MapView::animateTo(Point center, double resolution)
{
    stopAnimation();
    Point from = m_center;
    double fromResolution = m_resolution;
    Point to = clampedCenter(center);
    // The end is limited before the steps are worked out, so the motion eases into the limit
    // instead of stopping short against it.
    double toResolution = clampedResolution(resolution);
    // The scale changes evenly (by ratio), so a long zoom does not rush through the near levels.
    double ratio = std::log(toResolution / fromResolution);
    // Going from resolution 8 to 2, the halfway step is 4, not 5. The steps call setViewpoint
    // directly, because zoomToResolution would cancel this very animation.
    m_animation = ui::Animation::run(AnimationDuration, ui::AnimationCurve::EaseInOut, [=, this](double t) {
        setViewpoint({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, fromResolution * std::exp(ratio * t));
    });
}

void MapView::zoomToResolution(double resolution, Point center, bool animated)
{
    if (animated) {
        animateTo(center, resolution);
        return;
    }
    stopAnimation();
    setViewpoint(center, resolution);
}

void MapView::zoomToEnvelope(const Envelope& envelope, bool animated)
{
    if (envelope.isNull())
        return;
    // The larger ratio makes both sides fit: an envelope of 1000 by 300 in a view of 500 by 300
    // needs max(2, 1) = 2. Before the view has a size, the present resolution stays.
    double resolution = m_resolution;
    ui::Size size = bounds().size;
    if (envelope.isEmpty())
        resolution = m_levels.empty() ? m_resolution : minResolution();
    else if (size.width > 0 && size.height > 0)
        resolution = std::max(envelope.width() / size.width, envelope.height() / size.height);
    zoomToResolution(resolution, envelope.center(), animated);
}

void MapView::centerAtPoint(Point point, bool animated)
{
    zoomToResolution(m_resolution, point, animated);
}

void MapView::zoomAbout(ui::Point anchor, double resolution)
{
    Point fixed = toMapPoint(anchor);
    // Limited before the centre is worked out: otherwise setViewpoint would cut the resolution
    // afterwards and the anchor would drift. With the centre at 0, an anchor 100 points right of
    // the middle and resolution 10, the fixed point is 1000; at resolution 5 the centre becomes
    // 1000 - 500 = 500.
    resolution = clampedResolution(resolution);
    ui::Rect b = bounds();
    setViewpoint({fixed.x - (anchor.x - b.midX()) * resolution, fixed.y + (anchor.y - b.midY()) * resolution}, resolution);
}

void MapView::mapDidChange()
{
    auto layers = m_layers; // a layer's reaction must not disturb the walk
    for (auto& layer : layers)
        if (contains(*layer))
            layer->mapDidChange();
    if (!m_callout->isHidden())
        m_callout->follow();
    setNeedsDisplay();
}

// --- Drawing and layout ---

void MapView::layoutSubviews()
{
    // A new size changes the visible area although the centre and resolution stay, so the layers
    // are told even without a move.
    if (bounds().size != m_laidOutSize) {
        m_laidOutSize = bounds().size;
        mapDidChange();
    }
}

void MapView::draw(ui::GraphicsContext& context)
{
    for (auto& layer : m_layers) {
        context.save();
        layer->draw(context);
        context.restore();
    }
}

// --- Touches ---

ui::View* MapView::hitTest(ui::Point point)
{
    if (m_touchDelegate && !isHidden() && isUserInteractionEnabled() && pointInside(point))
        m_touchDelegate->mapViewDidGetTouch(*this);
    return ui::View::hitTest(point);
}

// Refusing these touches also keeps a tap inside the callout from reaching handleTap, which would
// dismiss it.
bool MapView::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch)
{
    // The callout's own controls take their touches.
    return !(touch.view() && touch.view()->isDescendantOf(m_callout.get()));
}

// Only the drag and the pinch may run together; a tap does not run beside either.
bool MapView::shouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer, ui::GestureRecognizer& other)
{
    auto isMove = [this](ui::GestureRecognizer& r) { return &r == m_pan.get() || &r == m_pinch.get(); };
    return isMove(recognizer) && isMove(other);
}

void MapView::handlePan()
{
    using State = ui::GestureRecognizerState;
    switch (m_pan->state()) {
    case State::Began:
        stopAnimation();
        m_panStartCenter = m_center;
        // A drag that begins during a pinch must not steer either.
        m_pinchedDuringPan = m_pinch->state() == State::Began || m_pinch->state() == State::Changed;
        break;
    case State::Changed:
        if (m_pinchedDuringPan)
            break;
        {
            ui::Point t = m_pan->translationInView(this);
            // Counted from the centre at the start, not from the last step, so rounding does not
            // add up. Starting at x 500 with resolution 2, a drag 30 points right puts the centre
            // at 440.
            setViewpoint({m_panStartCenter.x - t.x * m_resolution, m_panStartCenter.y + t.y * m_resolution}, m_resolution);
        }
        break;
    default:
        // The flag lasts until the drag ends, even if the pinch ends sooner; otherwise the map
        // would jump back towards the drag's starting centre.
        m_pinchedDuringPan = false;
        break;
    }
}

void MapView::handlePinch()
{
    using State = ui::GestureRecognizerState;
    ui::Point location = m_pinch->locationInView(this);
    switch (m_pinch->state()) {
    case State::Began:
        stopAnimation();
        // A drag under way stops steering: two fingers move the map from here.
        m_pinchedDuringPan = true;
        m_pinchStartResolution = m_resolution;
        m_pinchAnchor = toMapPoint(location);
        [[fallthrough]];
    case State::Changed: {
        // Fingers spread to scale 2 halve the starting resolution. The centre is then placed so
        // that the anchor lies under the fingers' present location, so moving both fingers also
        // pans.
        double resolution = clampedResolution(m_pinchStartResolution / m_pinch->scale());
        ui::Rect b = bounds();
        setViewpoint({m_pinchAnchor.x - (location.x - b.midX()) * resolution,
                      m_pinchAnchor.y + (location.y - b.midY()) * resolution},
                     resolution);
        break;
    }
    default:
        break;
    }
}

void MapView::handleTap()
{
    ui::Point location = m_tap->locationInView(this);
    Point mapPoint = toMapPoint(location);
    m_callout->dismiss();
    auto layers = m_layers;
    // Runs from the top layer down. The first graphic hit ends the search, even when its delegate
    // is missing or declines, so a graphic below it is not asked about.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        auto* graphics = dynamic_cast<GraphicsLayer*>(it->get());
        if (!graphics)
            continue;
        GraphicRef graphic = graphics->hitTest(location);
        if (!graphic)
            continue;
        LayerCalloutDelegate* delegate = graphics->calloutDelegate();
        // contains comes after the delegate's answer, because the delegate may remove the layer
        // while deciding; the copied list keeps it alive until then.
        if (delegate && delegate->willShowForFeature(*graphics, graphic, mapPoint) && contains(*graphics))
            m_callout->showCalloutAt(mapPoint, {}, true);
        return;
    }
}

bool MapView::scrollWheel(ui::Point location, double steps)
{
    if (steps == 0)
        return false;
    stopAnimation();
    // Positive steps zoom in: two steps from resolution 9 give 9 / 2.25 = 4, before the limits
    // apply.
    zoomAbout(location, m_resolution / std::pow(WheelZoomFactor, steps));
    return true;
}

} // namespace map
