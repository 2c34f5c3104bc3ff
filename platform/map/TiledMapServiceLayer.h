#pragma once
// A tiled map service's picture tiles: reads the service's description, then for every view of
// the map fetches the tiles of the level nearest the screen's pixel size, decodes them off the
// main thread and keeps them in a cache bounded by bytes (least recently used leave first).
// While finer tiles load, cached coarser ones are drawn stretched in their place. A tile that
// fails is logged once per layer and left blank; the other tiles go on.
// Main thread only; leaving its map view cancels every fetch.

#include "platform/foundation/Cache.h"
#include "platform/map/Layer.h"
#include "platform/map/TileInfo.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace ui {
class Image;
}

namespace map {

class ServiceFetch;
struct MapServiceInfo;

class TiledMapServiceLayer : public Layer {
public:
    explicit TiledMapServiceLayer(std::string url);
    ~TiledMapServiceLayer() override;

    // Largest description and tile a reply may bring.
    static constexpr std::size_t MaximumDescriptionSize = 1024 * 1024;
    static constexpr std::size_t MaximumTileSize = 2 * 1024 * 1024;
    // Bytes of decoded tiles kept at most: a tablet screen's worth at its own pixels (63 tiles of
    // 256 KB) and half as much again for the coarser level drawn while it loads and the edges
    // panned to. Until a capacity is set, a smaller map view keeps the same measure of its own
    // (a phone's map a phone screen's worth and half again).
    static constexpr std::size_t DefaultCacheCapacity = 24 * 1024 * 1024;

    // Off (the default): tiles are chosen for one pixel a point; on: for the screen's own pixels.
    bool renderNativeResolution() const { return m_renderNativeResolution; }
    void setRenderNativeResolution(bool native);

    const std::optional<TileInfo>& tileInfo() const { return m_tileInfo; }
    // The level drawn at the map's resolution now, once loaded and shown.
    std::optional<LevelOfDetail> currentLevel() const;

    std::size_t cacheCapacity() const { return m_cache.totalCostLimit(); }
    void setCacheCapacity(std::size_t bytes);
    std::size_t cachedBytes() const { return m_cache.totalCost(); }
    std::size_t cachedTileCount() const { return m_cache.count(); }
    std::size_t pendingTileCount() const { return m_fetches.size(); }

    bool canBeBaseLayer() const override { return true; }

protected:
    // A layer whose scheme is known beforehand: it loads as soon as it joins a map, fetching no
    // description; its extent is both the full and the initial one.
    TiledMapServiceLayer(std::string url, TileInfo tileInfo, std::optional<SpatialReference> spatialReference,
                         Envelope extent);
    // Where a tile is fetched from: by default the service's "/tile/<level>/<row>/<column>".
    virtual std::string tileURL(const TileKey& key) const;
    static std::string cacheKey(const TileKey& key);

    void startLoading() override;
    void stopLoading() override;
    void mapDidChange() override;
    void draw(ui::GraphicsContext& context) override;

private:
    using Key = std::tuple<int, int, int>; // level, row, column

    void serviceDidLoad(MapServiceInfo info);
    std::optional<std::size_t> lodIndex() const;
    // Sizes the cache to the view, unless a capacity was set.
    void fitCacheToView(const MapView& view);
    void tileDidArrive(const TileKey& key, std::shared_ptr<ui::Image> image);
    void tileDidFail(const TileKey& key, const foundation::Error& error);
    void drawLevel(ui::GraphicsContext& context, std::size_t index, const Envelope& area);

    bool m_renderNativeResolution = false;
    bool m_capacitySet = false;
    // Set for a layer whose scheme was given: what it loads with.
    std::optional<std::pair<std::optional<SpatialReference>, Envelope>> m_knownFrame;
    std::unique_ptr<ServiceFetch> m_descriptionFetch;
    std::optional<TileInfo> m_tileInfo;
    std::map<Key, std::unique_ptr<ServiceFetch>> m_fetches;
    std::set<Key> m_failed;
    foundation::Cache<ui::Image> m_cache;
};

} // namespace map
