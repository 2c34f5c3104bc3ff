/*
 * Keeps the tiles a map view needs in a cache and paints them from there. startLoading gets the
 * tiling scheme from the constructor's values or the service's description; after that
 * mapDidChange fetches the missing visible tiles, and each arrival enters the cache and asks for a
 * redraw. Fetching and drawing both take their level from lodIndex, so they agree on it. The fetch
 * callbacks capture this, which holds because the layer owns its fetches and destroying one
 * cancels it.
 */
#include "platform/map/TiledMapServiceLayer.h"

#include "platform/foundation/Log.h"
#include "platform/map/MapServiceError.h"
#include "platform/map/MapServiceInfo.h"
#include "platform/map/MapView.h"
#include "platform/map/ServiceFetch.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace map {

TiledMapServiceLayer::TiledMapServiceLayer(std::string url)
    : Layer(std::move(url))
{
    m_cache.setTotalCostLimit(DefaultCacheCapacity);
}

TiledMapServiceLayer::TiledMapServiceLayer(std::string url, TileInfo tileInfo,
                                           std::optional<SpatialReference> spatialReference, Envelope extent)
    : TiledMapServiceLayer(std::move(url))
{
    m_tileInfo = std::move(tileInfo);
    // Having this value is what makes startLoading skip the description.
    m_knownFrame.emplace(spatialReference, extent);
}

// Defined here, where ServiceFetch is a complete type; the header only declares it, and the
// unique_ptr members need the full type to destroy it.
TiledMapServiceLayer::~TiledMapServiceLayer() = default;

void TiledMapServiceLayer::setCacheCapacity(std::size_t bytes)
{
    // From now on fitCacheToView leaves the limit alone, however the view changes.
    m_capacitySet = true;
    m_cache.setTotalCostLimit(bytes);
}

void TiledMapServiceLayer::fitCacheToView(const MapView& view)
{
    if (m_capacitySet)
        return;
    const double pixelScale = m_renderNativeResolution ? ui::Screen::main().scale() : 1;
    const ui::Rect bounds = view.bounds();
    // A view's tiles: those across and down its pixels, and one more each way where they straddle.
    const double across = std::ceil(bounds.width() * pixelScale / m_tileInfo->columns) + 1;
    const double down = std::ceil(bounds.height() * pixelScale / m_tileInfo->rows) + 1;
    const double tileBytes = 4.0 * m_tileInfo->columns * m_tileInfo->rows;
    // Four bytes a pixel, and half as much again. A 320 by 480 point view at scale 1 with
    // 256-pixel tiles counts 3 across and 3 down: 9 tiles of 262144 bytes, times 1.5, is 3538944
    // bytes.
    const auto fitting = std::size_t(across * down * tileBytes * 3 / 2);
    m_cache.setTotalCostLimit(std::min(DefaultCacheCapacity, fitting));
}

void TiledMapServiceLayer::setRenderNativeResolution(bool native)
{
    m_renderNativeResolution = native;
    // The other setting may select another level, whose tiles have to be fetched; before loading
    // this call does nothing.
    mapDidChange();
    setNeedsDisplay();
}

void TiledMapServiceLayer::startLoading()
{
    // A second call while the description is on its way must not replace that fetch, which would
    // cancel it.
    if (isLoaded() || m_descriptionFetch)
        return;
    if (m_knownFrame) {
        didLoad(m_knownFrame->first, m_knownFrame->second, m_knownFrame->second);
        return;
    }
    m_descriptionFetch = ServiceFetch::fetchJSON<MapServiceInfo>(
        url() + "?f=json", MaximumDescriptionSize, &MapServiceInfo::infoWithJSON,
        [this](std::expected<MapServiceInfo, foundation::Error> info) {
            // Cleared before the outcome is handled, so that startLoading is not held back by a
            // finished fetch. The running callback survives this, as the delivery holds its own
            // copy.
            m_descriptionFetch.reset();
            // A description can read well and still have no tiles; that becomes a failure here, so
            // serviceDidLoad always receives a scheme.
            if (info && !info->tileInfo)
                info = std::unexpected(makeMapServiceError(MapServiceErrorCode::Malformed, "no tileInfo"));
            if (info)
                serviceDidLoad(std::move(*info));
            else
                didFailToLoad(info.error());
        });
}

void TiledMapServiceLayer::stopLoading()
{
    m_descriptionFetch.reset();
    // Destroying the fetches cancels them. Tiles already cached stay, as does the record of failed
    // ones.
    m_fetches.clear();
}

void TiledMapServiceLayer::serviceDidLoad(MapServiceInfo info)
{
    m_tileInfo = std::move(info.tileInfo);
    // Failures noted under an earlier description no longer count, so those tiles may be fetched
    // again.
    m_failed.clear();
    didLoad(info.spatialReference, info.fullExtent, info.initialExtent);
}

std::optional<std::size_t> TiledMapServiceLayer::lodIndex() const
{
    MapView* view = mapView();
    // Written as a negated comparison so that a NaN resolution is turned away along with zero and
    // negative ones.
    if (!view || !m_tileInfo || !(view->resolution() > 0))
        return std::nullopt;
    double pixelScale = m_renderNativeResolution ? ui::Screen::main().scale() : 1;
    // On a screen of scale 2, a view at 10 units a point needs 5 units a pixel, hence a finer
    // level.
    return m_tileInfo->lodIndexForResolution(view->resolution() / pixelScale);
}

std::optional<LevelOfDetail> TiledMapServiceLayer::currentLevel() const
{
    auto index = lodIndex();
    if (!index)
        return std::nullopt;
    return m_tileInfo->lods[*index];
}

std::string TiledMapServiceLayer::cacheKey(const TileKey& key)
{
    // Level 3, row 5, column 9 gives "3/5/9", which serves both as cache key and as the tail of
    // the default tile address.
    return std::to_string(key.level) + "/" + std::to_string(key.row) + "/" + std::to_string(key.column);
}

std::string TiledMapServiceLayer::tileURL(const TileKey& key) const
{
    return url() + "/tile/" + cacheKey(key);
}

void TiledMapServiceLayer::mapDidChange()
{
    auto index = lodIndex();
    if (!index || !isLoaded())
        return;
    MapView* view = mapView();
    fitCacheToView(*view);
    // Holds every visible tile, including cached and failed ones, so the sweep at the end spares
    // the fetches still in use.
    std::set<Key> wanted;
    for (const TileKey& key : m_tileInfo->tilesCovering(view->visibleArea(), *index, fullEnvelope())) {
        Key k{key.level, key.row, key.column};
        wanted.insert(k);
        // A failed tile is skipped as well, or each movement of the map would request it again.
        if (m_fetches.contains(k) || m_failed.contains(k) || m_cache.object(cacheKey(key)))
            continue;
        m_fetches[k] = ServiceFetch::fetchImage(
            tileURL(key), MaximumTileSize, [this, key](std::expected<std::shared_ptr<ui::Image>, foundation::Error> image) {
                if (image)
                    tileDidArrive(key, std::move(*image));
                else
                    tileDidFail(key, image.error());
            });
    }
    // Tiles scrolled or zoomed away are not worth their loads.
    std::erase_if(m_fetches, [&](auto& entry) { return !wanted.contains(entry.first); });
}

void TiledMapServiceLayer::tileDidArrive(const TileKey& key, std::shared_ptr<ui::Image> image)
{
    m_fetches.erase({key.level, key.row, key.column});
    // Read before the call below, because the image is moved in the same argument list and the
    // order of evaluation is not fixed.
    std::size_t cost = image->memoryCost();
    m_cache.setObject(cacheKey(key), std::move(image), cost);
    setNeedsDisplay();
}

void TiledMapServiceLayer::tileDidFail(const TileKey& key, const foundation::Error& error)
{
    m_fetches.erase({key.level, key.row, key.column});
    // Tested before this tile is inserted, so only the first failure since the set was last empty
    // is logged.
    if (m_failed.empty())
        foundation::logError("map::TiledMapServiceLayer",
                             "\"" + name() + "\" tile " + cacheKey(key) + " failed: " + error.localizedDescription);
    m_failed.insert({key.level, key.row, key.column});
}

void TiledMapServiceLayer::draw(ui::GraphicsContext& context)
{
    auto index = lodIndex();
    if (!index || !isLoaded())
        return;
    Envelope area = mapView()->visibleArea();
    bool complete = true;
    // A failed tile does not count as missing: it will not arrive, and waiting for it would keep
    // the coarser levels being drawn for good.
    for (const TileKey& key : m_tileInfo->tilesCovering(area, *index, fullEnvelope()))
        if (!m_failed.contains({key.level, key.row, key.column}) && !m_cache.object(cacheKey(key))) {
            complete = false;
            break;
        }
    // Coarser levels first, so the finer ones cover them where they have arrived.
    if (!complete)
        for (std::size_t coarser = 0; coarser < *index; ++coarser)
            drawLevel(context, coarser, area);
    drawLevel(context, *index, area);
}

void TiledMapServiceLayer::drawLevel(ui::GraphicsContext& context, std::size_t index, const Envelope& area)
{
    MapView* view = mapView();
    double resolution = m_tileInfo->lods[index].resolution;
    cairo_t* cr = context.cairo();
    // Uses the same clipping as the fetching, so a level with too many tiles over the area yields
    // none and is passed over.
    for (const TileKey& key : m_tileInfo->tilesCovering(area, index, fullEnvelope())) {
        std::shared_ptr<ui::Image> tile = m_cache.object(cacheKey(key));
        if (!tile)
            continue;
        Envelope e = m_tileInfo->envelopeOfTile(key, resolution);
        ui::Point topLeft = view->toScreenPoint({e.xmin, e.ymax});
        ui::Point bottomRight = view->toScreenPoint({e.xmax, e.ymin});
        // Edges on whole device pixels, so neighbouring tiles meet without a seam.
        double x0 = topLeft.x, y0 = topLeft.y, x1 = bottomRight.x, y1 = bottomRight.y;
        // Rounding has to happen in device space: at scale 2, an edge at 10.3 becomes 20.6, rounds
        // to 21 and returns as 10.5.
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
        cairo_device_to_user(cr, &x0, &y0);
        cairo_device_to_user(cr, &x1, &y1);
        // A tile can round away to nothing on a much finer grid; a scale factor of 0 would put the
        // cairo context into an error state.
        if (x1 <= x0 || y1 <= y0)
            continue;
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        // The padded source below has no edge of its own, so the clip is what keeps the paint
        // inside this tile.
        cairo_clip(cr);
        cairo_translate(cr, x0, y0);
        // Maps the picture's pixels onto the rounded rectangle: 256 pixels over a width of 512
        // gives a factor of 2.
        cairo_scale(cr, (x1 - x0) / tile->pixelWidth(), (y1 - y0) / tile->pixelHeight());
        cairo_set_source_surface(cr, tile->surface(), 0, 0);
        // Repeats the border pixels outwards; otherwise bilinear filtering would blend the tile's
        // edges with transparency and show seams. Set after the source, since a new source brings
        // a new pattern.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        // Undoes the clip, translation and scale, which would otherwise build up from tile to
        // tile.
        cairo_restore(cr);
    }
}

} // namespace map
