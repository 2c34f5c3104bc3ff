/*
 * Shows one terminal area at a time and keeps its markers, pins and callout in step with it.
 * setupMapLayers adds the layers; each feature layer is queried once it has loaded, and its
 * features go to the store and, for the area shown, become tappable markers. A tap passes through
 * willShowForFeature, which fills the callout from the store. Switching the area replaces the two
 * service layers and refills the markers from the store, while both feature layers stay. Reports
 * from the parsing queue reach the delegate through the mutex of the shared Reporter.
 */
#include "map/MapKartixView.h"

#include "core/FeedConfiguration.h"
#include "map/MapBundle.h"
#include "map/MapDataManager.h"
#include "map/MapKartixViewDelegate.h"
#include "map/MapPOICalloutView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/map/Callout.h"
#include "platform/map/DynamicMapServiceLayer.h"
#include "platform/map/FeatureLayer.h"
#include "platform/map/GraphicsLayer.h"
#include "platform/map/PictureMarkerSymbol.h"
#include "platform/map/Query.h"
#include "platform/map/SimpleMarkerSymbol.h"
#include "platform/map/SimpleRenderer.h"
#include "platform/map/TiledMapServiceLayer.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr const char* ServicesRoot = "/qxagis/rest/services/";
constexpr const char* GatePinPicture = "map_pin_gate";
constexpr const char* GeneralPinPicture = "map_pin_general";
constexpr const char* DefaultPinPicture = "map_pin_red";
constexpr ui::Size PinSize{30, 48};
// 24 is half the pin height of 48, so a change of PinSize needs a change here.
constexpr ui::Point PinOffset{0, 24};
// So that the features-loaded report runs on the main queue just after a tap is handled.
constexpr double PinnedCalloutDelay = 0.000001;

// Only 1 gives arrival; every other value falls back to departure.
const char* areaName(int mapType)
{
    return mapType == 1 ? "Arrival" : "Departure";
}

std::string serviceURL(const std::string& path)
{
    return FeedConfiguration::servicesHost() + ServicesRoot + path;
}

// Empty for a null feature as well as for an unusable id, so callers need just one check.
std::optional<std::int64_t> poiIDOf(const map::FeatureRef& feature)
{
    if (!feature)
        return std::nullopt;
    return MapDataItem::integerFromValue(feature->attribute(MapPOIItem::PoiIDAttribute));
}

ui::Color calloutGrey()
{
    return ui::Color::rgb255(29, 29, 29);
}

} // namespace

// The delegate as the store's parsing queue reaches it: a report holds the lock, so the view's
// destruction (which clears the view) waits for it and no report starts afterwards.
struct MapKartixView::Reporter {
    // Guards both pointers below, neither of which is owned.
    std::mutex mutex;
    MapKartixView* view = nullptr;
    MapKartixViewDelegate* delegate = nullptr;

    // The delegate runs with the lock held, and the mutex is not recursive: from inside this
    // report it must not call delegate() or setDelegate() on the view, nor wait for the main
    // thread.
    void reportLoaded(int mapType)
    {
        std::lock_guard lock(mutex);
        if (view && delegate)
            delegate->mapView(*view, nullptr, mapType);
    }
};

MapKartixView::MapKartixView(ui::Rect frame)
    : MapKartixView(frame, MapDataManager::sharedInstance(), MapBundle::sharedInstance())
{
}

MapKartixView::MapKartixView(ui::Rect frame, MapDataManager& dataManager, const MapBundle& bundle)
    : map::MapView(frame)
    , mDataManager(dataManager)
    , mBundle(bundle)
    , mReporter(std::make_shared<Reporter>())
{
    mReporter->view = this;
}

MapKartixView::~MapKartixView()
{
    std::lock_guard lock(mReporter->mutex);
    mReporter->view = nullptr;
    mReporter->delegate = nullptr;
}

MapKartixViewDelegate* MapKartixView::delegate() const
{
    std::lock_guard lock(mReporter->mutex);
    return mReporter->delegate;
}

// Waits for a report under way, so once this returns the previous delegate gets no further report.
void MapKartixView::setDelegate(MapKartixViewDelegate* delegate)
{
    std::lock_guard lock(mReporter->mutex);
    mReporter->delegate = delegate;
}

// For 1 the part after the services root is "Basemap/BaseMap_Cache_Arrival/MapServer".
std::string MapKartixView::baseMapURL(int mapType)
{
    return serviceURL(std::string("Basemap/BaseMap_Cache_") + areaName(mapType) + "/MapServer");
}

std::string MapKartixView::poiServiceURL(int mapType)
{
    return serviceURL(std::string("Poi/POI_") + areaName(mapType) + "/MapServer");
}

// Sublayer 0 of the service that also draws the places; layerDidLoad keeps the same sublayer
// visible.
std::string MapKartixView::featureLayerURL(int mapType)
{
    return poiServiceURL(mapType) + "/0";
}

// --- Layers ---

std::shared_ptr<map::Layer> MapKartixView::makeBaseMapLayer(int mapType)
{
    auto layer = std::make_shared<map::TiledMapServiceLayer>(baseMapURL(mapType));
    layer->setDelegate(this);
    layer->setRenderNativeResolution(true);
    return layer;
}

std::shared_ptr<map::Layer> MapKartixView::makePOIDataLayer(int mapType)
{
    auto layer = std::make_shared<map::DynamicMapServiceLayer>(poiServiceURL(mapType));
    layer->setDelegate(this);
    return layer;
}

std::shared_ptr<map::FeatureLayer> MapKartixView::makeFeatureLayer(int mapType)
{
    auto layer = std::make_shared<map::FeatureLayer>(featureLayerURL(mapType));
    layer->setDelegate(this);
    // Brings the answer of the query started in layerDidLoad to featureLayerDidSelectFeatures.
    layer->setQueryDelegate(this);
    return layer;
}

void MapKartixView::setupMapLayers()
{
    // On a new view the type is already 0, so this returns at once and the layers come from the
    // calls below.
    setCurrentMapType(0);
    addMapLayer(makeBaseMapLayer(0), BasemapLayerName);

    setBackgroundColor(ui::Color::grayColor());
    setLayerDelegate(this);

    addMapLayer(makePOIDataLayer(0), POIDataLayerName);
    // Both areas are read from the start, whichever is shown, so that a later switch finds its
    // places in the store.
    addMapLayer(makeFeatureLayer(0), DepartureFeatureLayerName);
    addMapLayer(makeFeatureLayer(1), ArrivalFeatureLayerName);

    // Nearly invisible over the service's own place symbols, yet tappable.
    auto marker = std::make_shared<map::SimpleMarkerSymbol>(ui::Color::white(1, 0.01));
    marker->setOutlineColor(ui::Color::clearColor());
    mGraphicsLayer = std::make_shared<map::GraphicsLayer>();
    mGraphicsLayer->setRenderer(std::make_shared<map::SimpleRenderer>(marker));
    mGraphicsLayer->setCalloutDelegate(this);
    addMapLayer(mGraphicsLayer, ResultsLayerName);

    // Every pin brings its own symbol; this one is only the layer's default.
    mPinsLayer = std::make_shared<map::GraphicsLayer>();
    mPinsLayer->setRenderer(std::make_shared<map::SimpleRenderer>(pinSymbol(DefaultPinPicture)));
    mPinsLayer->setCalloutDelegate(this);
    addMapLayer(mPinsLayer, PinsLayerName);
}

// Zooming needs the map's spatial reference. Asked too early, this only sets the flag, and
// layerDidInitializeSpatialReferenceStatus calls it again once the base map is ready.
void MapKartixView::moveToCenter()
{
    if (!spatialReference()) {
        mIsNeedToCentered = true;
        return;
    }
    const map::Envelope& extent = maxEnvelope();
    // The frame is a sixth of the full extent each way: an extent of 600 by 300 gives 100 by 50
    // around the reference point.
    zoomToEnvelope(map::Envelope::centeredAt(ReferencePoint, extent.width() / 6, extent.height() / 6), true);
    mIsNeedToCentered = false;
}

void MapKartixView::setCurrentMapType(int mapType)
{
    // Choosing the area already shown keeps its pins and callout.
    if (mapType == mCurrentMapType)
        return;
    // The list says which graphics to take off the layer, so it is cleared only afterwards.
    if (mPinsLayer)
        mPinsLayer->removeGraphics(mMarkedPOIs);
    callout().dismiss();
    mMarkedPOIs.clear();
    mMarkedBasePOIs.clear();
    // Set before the layers change, so that features arriving later are compared with the new
    // area.
    mCurrentMapType = mapType;
    changeMapToType(mapType);
}

// Called directly, this leaves mCurrentMapType, the pins and the callout as they are;
// setCurrentMapType keeps them together.
void MapKartixView::changeMapToType(int mapType)
{
    removeMapLayerWithName(BasemapLayerName);
    removeMapLayerWithName(POIDataLayerName);
    // Positions 0 and 1 put the new base map lowest and the places right above it, under the
    // markers and pins, as in setupMapLayers.
    insertMapLayer(makeBaseMapLayer(mapType), BasemapLayerName, 0);
    insertMapLayer(makePOIDataLayer(mapType), POIDataLayerName, 1);
    if (mGraphicsLayer) {
        mGraphicsLayer->removeAllGraphics();
        // Features of this area that arrive after the switch are added by
        // featureLayerDidSelectFeatures.
        fillResults(mDataManager.poiFeaturesListForMapType(mapType));
    }
}

void MapKartixView::cleanLayers()
{
    removeAllMapLayers();
}

// Adds to what the layer already holds, so a caller replacing the markers clears them first. The
// layer must exist; both callers check that.
void MapKartixView::fillResults(const std::vector<map::FeatureRef>& features)
{
    std::vector<map::GraphicRef> graphics;
    graphics.reserve(features.size());
    for (const auto& feature : features) {
        if (feature)
            graphics.push_back(map::Graphic::graphicWithFeature(feature));
    }
    mGraphicsLayer->addGraphics(graphics);
}

// --- Pins ---

std::shared_ptr<map::PictureMarkerSymbol> MapKartixView::pinSymbol(const std::string& pictureName)
{
    auto symbol = std::make_shared<map::PictureMarkerSymbol>(mBundle.loadImageWithName(pictureName));
    symbol->setSize(PinSize);
    symbol->setOffset(PinOffset);
    return symbol;
}

void MapKartixView::markPOIWithGraphList(const std::vector<map::FeatureRef>& list)
{
    if (mPinsLayer)
        mPinsLayer->removeGraphics(mMarkedPOIs);
    callout().dismiss();
    mMarkedPOIs.clear();
    // The two lists run in parallel: the graphic at an index was made from the feature at the same
    // index.
    mMarkedBasePOIs.clear();

    // Each pin symbol is made on first use and then shared by all later pins of its kind.
    if (!mGatePin)
        mGatePin = pinSymbol(GatePinPicture);
    if (!mGeneralPin)
        mGeneralPin = pinSymbol(GeneralPinPicture);
    const auto& gates = mDataManager.gatesCategoriesIDs();
    for (const auto& feature : list) {
        if (!feature)
            continue;
        MapPOIItemRef record;
        // The store is searched in the current area only. A place not found there, or one without
        // a subcategory, still gets a pin, the general one.
        if (auto poiID = poiIDOf(feature))
            record = mDataManager.findPoiWithID(*poiID, mCurrentMapType);
        auto subcategory = record ? record->subcategoryId() : std::nullopt;
        const bool isGate = subcategory && std::ranges::find(gates, *subcategory) != gates.end();
        mMarkedPOIs.push_back(map::Graphic::graphicWithFeature(feature, isGate ? mGatePin : mGeneralPin, 0));
        mMarkedBasePOIs.push_back(feature);
    }

    // Counts the pins, not the list: {nullptr, A} leaves one pin, so A gets its callout. The size
    // check makes front() valid, and the geometry check comes before the dereference below.
    if (mMarkedPOIs.size() == 1 && mMarkedBasePOIs.front()->geometry()
        && setupCalloutWithFeature(mMarkedBasePOIs.front())) {
        const map::Point point = *mMarkedBasePOIs.front()->geometry();
        callout().showCalloutAt(point, CalloutOffset, true);
        centerAtPoint(point, true);
    }
    if (mPinsLayer)
        mPinsLayer->addGraphics(mMarkedPOIs);
}

void MapKartixView::markGateWithGraphList(const std::vector<map::FeatureRef>& list)
{
    markPOIWithGraphList(list);
    // Looks at the first entry of the list as given. When that is a placeholder, the later
    // features keep their pins but nothing is framed.
    if (list.empty() || !list.front() || !list.front()->geometry())
        return;
    const map::Point gate = *list.front()->geometry();
    std::weak_ptr<ui::View> weak = weak_from_this();
    // Runs after any centring that markPOIWithGraphList asked for, so this framing is the later
    // move. The weak pointer lets the view go away during the delay.
    foundation::dispatchAfter(GateFramingDelay, [weak, gate] {
        auto self = std::static_pointer_cast<MapKartixView>(weak.lock());
        if (!self)
            return;
        // Starts as an empty frame at the reference point and stretches to the gate: a gate at
        // (2208, 12980) gives 100 by 50, which the factor 1.4 grows to 140 by 70.
        map::Envelope frame = map::Envelope{ReferencePoint.x, ReferencePoint.y, ReferencePoint.x, ReferencePoint.y}
                                  .unionWith(gate)
                                  .expandBy(GateFramingFactor);
        self->zoomToEnvelope(frame, true);
    });
}

foundation::Value MapKartixView::getFieldCodedVaulesFromLayer(const map::FeatureLayer& layer, std::string_view name)
{
    const map::Field* field = layer.field(name);
    if (!field || !field->hasCodedValues())
        return {};
    return field->codedValues;
}

// --- Callout ---

bool MapKartixView::setupCalloutWithFeature(const map::FeatureRef& feature)
{
    auto poiID = poiIDOf(feature);
    if (!poiID)
        return false;
    // Only the current area is searched, so a place of the other area gets no callout.
    auto record = mDataManager.findPoiWithID(*poiID, mCurrentMapType);
    if (!record)
        return false;

    map::Callout& box = callout();
    box.setCornerRadius(0);
    box.setBorderWidth(0);
    box.setMargin({0, 0});
    box.setBorderColor(calloutGrey());
    box.setBackgroundColor(calloutGrey());

    auto content = MapPOICalloutView::loadFromNib();
    if (!content)
        return false;
    content->loadWithPOIItem(*record);
    // Sends the info button's press to poiCallout, which passes the id on to the view's delegate.
    content->setDelegate(this);
    box.setCustomView(content);
    return true;
}

// A tap may land on the pin itself or on the clear marker of the same place. The marker is another
// graphic, so it is recognised by its feature. The graphic must not be null.
bool MapKartixView::isMarked(const map::GraphicRef& graphic) const
{
    return std::ranges::find(mMarkedPOIs, graphic) != mMarkedPOIs.end()
        || std::ranges::find(mMarkedBasePOIs, graphic->feature()) != mMarkedBasePOIs.end();
}

void MapKartixView::showPinnedCallout(map::Point point)
{
    callout().showCalloutAt(point, CalloutOffset, true);
    const map::Envelope visible = visibleArea();
    // Map y grows upwards. With the centre at 12930 and a height of 100 the top is 12980; a place
    // at 12940 needs 12988, so the centre moves up to 12950. A place at 12930 needs only 12978 and
    // the map stays.
    const double top = visible.center().y + visible.height() / 2;
    if (top < point.y + TopEdgeRoom) {
        const map::Point center = mapCenter();
        centerAtPoint({center.x, center.y + TopEdgeNudge}, true);
    }
}

// The result tells the toolkit whether to show the callout itself. It does so for an unmarked
// place; for a marked one the answer is false and showPinnedCallout shows it with the pin's
// offset.
bool MapKartixView::willShowForFeature(map::GraphicsLayer&, const map::GraphicRef& graphic, map::Point)
{
    if (!graphic || !setupCalloutWithFeature(graphic->feature()))
        return false;
    if (!isMarked(graphic))
        return true;
    if (const auto& geometry = graphic->geometry()) {
        std::weak_ptr<ui::View> weak = weak_from_this();
        const map::Point point = *geometry;
        // Put off until this call has returned its refusal to the toolkit.
        foundation::dispatchAfter(PinnedCalloutDelay, [weak, point] {
            if (auto self = std::static_pointer_cast<MapKartixView>(weak.lock()))
                self->showPinnedCallout(point);
        });
    }
    return false;
}

// The delegate is called after the lock is released, so here, unlike in the loaded report, it may
// change the view's delegate.
void MapKartixView::poiCallout(MapPOICalloutView&, std::int64_t didClickInfoButtonWithID)
{
    if (auto* receiver = delegate())
        receiver->mapView(*this, didClickInfoButtonWithID);
}

// --- Reports of the toolkit ---

void MapKartixView::mapViewDidLoad(map::MapView&)
{
    zoomToResolution(StartResolution, ReferencePoint, true);
}

void MapKartixView::layerDidInitializeSpatialReferenceStatus(map::Layer& layer, bool matches)
{
    // Finishes a moveToCenter that came too early; without such a request the view stays where it
    // is.
    if (layer.name() == BasemapLayerName && matches && mIsNeedToCentered)
        moveToCenter();
}

void MapKartixView::layerDidLoad(map::Layer& layer)
{
    // A layer replaced by an area switch may finish loading late; only layers attached to this
    // view go on.
    if (layer.mapView() != this)
        return;
    if (layer.name() == DepartureFeatureLayerName || layer.name() == ArrivalFeatureLayerName) {
        // The query carries no condition, and New replaces an earlier selection instead of adding
        // to it.
        if (auto* features = dynamic_cast<map::FeatureLayer*>(&layer))
            features->selectFeaturesWithQuery(map::Query{}, map::SelectionMethod::New);
    } else if (layer.name() == POIDataLayerName) {
        if (auto* places = dynamic_cast<map::DynamicMapServiceLayer*>(&layer)) {
            // Sublayer 0 is shown in every language, joined by 1 for "no" and by 6 otherwise: "en"
            // gives {6, 0}.
            const int labels = mBundle.languageShortVaule() == "no" ? 1 : 6;
            places->setVisibleLayers({labels, 0});
        }
    }
}

void MapKartixView::featureLayerDidSelectFeatures(map::FeatureLayer& layer,
                                                  const std::vector<map::FeatureRef>& features)
{
    const int mapType = layer.name() == ArrivalFeatureLayerName ? 1 : 0;
    const std::string& postfix = mBundle.languagePostfix();
    // The coded values are read from the field of the current language, whose name ends in the
    // bundle's postfix.
    foundation::Value subcategories =
        getFieldCodedVaulesFromLayer(layer, std::string(MapPOIItem::SubcategoryAttributePrefix) + postfix);
    foundation::Value zones = getFieldCodedVaulesFromLayer(layer, std::string(MapPOIItem::ZoneAttributePrefix) + postfix);

    // Stored for either area, shown or not, because changeMapToType refills the markers from the
    // store.
    mDataManager.loadPoiFeaturesWithArray(features, mapType);
    // Parsing may outlast the view. The callback therefore holds the Reporter, not the view, and
    // does nothing once that is gone or its view has been cleared.
    std::weak_ptr<Reporter> reporter = mReporter;
    mDataManager.parseDataForArea(mapType, foundation::Value(foundation::Array{}), std::move(subcategories),
                                  std::move(zones), features, [reporter](int area) {
                                      if (auto alive = reporter.lock())
                                          alive->reportLoaded(area);
                                  });
    // The other area's features get their markers when setCurrentMapType switches to it.
    if (mapType == mCurrentMapType && mGraphicsLayer)
        fillResults(features);
}

ui::View* MapKartixView::hitTest(ui::Point point)
{
    // The delegate hears of the touch whatever it hits, and the normal search still follows.
    if (auto* receiver = delegate())
        receiver->mapViewDidGetTouch(*this);
    return map::MapView::hitTest(point);
}
