/*
 * Fetches the service's description once, then an image of the visible area each time the map or
 * the chosen sub-layers change. Such changes pass through scheduleExport(), which restarts a
 * timer; when it fires, exportNow() sends the request, and the reply is stored together with the
 * area it was asked for. draw() places that image by its stored area, so an older image still lies
 * at the right spot after a move.
 */
#include "platform/map/DynamicMapServiceLayer.h"

#include "platform/foundation/Log.h"
#include "platform/map/MapServiceInfo.h"
#include "platform/map/MapView.h"
#include "platform/map/ServiceFetch.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <charconv>

namespace map {

DynamicMapServiceLayer::DynamicMapServiceLayer(std::string url)
    : Layer(std::move(url))
{
}

DynamicMapServiceLayer::~DynamicMapServiceLayer()
{
    // The fetch and timer callbacks hold a bare this, so they are dropped before the members go.
    stopLoading();
}

void DynamicMapServiceLayer::setVisibleLayers(std::vector<int> ids)
{
    m_visibleLayers = std::move(ids);
    scheduleExport();
}

void DynamicMapServiceLayer::startLoading()
{
    // With the description here or on its way no second request is sent; scheduleExport() does
    // nothing until the layer is loaded.
    if (isLoaded() || m_descriptionFetch) {
        scheduleExport();
        return;
    }
    m_descriptionFetch = ServiceFetch::fetchJSON<MapServiceInfo>(
        url() + "?f=json", MaximumDescriptionSize, &MapServiceInfo::infoWithJSON,
        [this](std::expected<MapServiceInfo, foundation::Error> info) {
            // Cleared before the outcome is reported, so that a later startLoading() after a
            // failure does not take the old fetch for one under way.
            m_descriptionFetch.reset();
            if (info)
                didLoad(info->spatialReference, info->fullExtent, info->initialExtent);
            else
                didFailToLoad(info.error());
        });
}

void DynamicMapServiceLayer::stopLoading()
{
    m_descriptionFetch.reset();
    m_exportFetch.reset();
    if (m_exportTimer) {
        m_exportTimer->invalidate();
        m_exportTimer = nullptr;
    }
}

bool DynamicMapServiceLayer::showsVisibleArea() const
{
    // Exact comparison works because the stored envelope is a copy of what visibleArea() gave when
    // the export was sent.
    return m_image && !m_exportFetch && !m_exportTimer && mapView() && m_imageEnvelope == mapView()->visibleArea();
}

void DynamicMapServiceLayer::mapDidChange()
{
    scheduleExport();
}

void DynamicMapServiceLayer::scheduleExport()
{
    if (!mapView() || !isLoaded())
        return;
    // Both the request under way and the waiting timer are dropped, so a run of moves ends in a
    // single export, 0.3 seconds after the last one.
    m_exportFetch.reset();
    if (m_exportTimer)
        m_exportTimer->invalidate();
    m_exportTimer = foundation::dispatchAfter(ExportDelay, [this] {
        m_exportTimer = nullptr;
        exportNow();
    });
}

namespace {

// The shortest text that reads back as the same number.
std::string numberText(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace

std::string DynamicMapServiceLayer::exportURL(const Envelope& area, int pixelWidth, int pixelHeight, double dpi) const
{
    std::string address = url() + "/export?bbox=" + numberText(area.xmin) + "," + numberText(area.ymin) + ","
        + numberText(area.xmax) + "," + numberText(area.ymax) + "&size=" + std::to_string(pixelWidth) + ","
        + std::to_string(pixelHeight) + "&dpi=" + numberText(dpi);
    // Sub-layers 2 and 5 give "&layers=show:2,5". An unset list leaves the parameter out, while an
    // empty list still sends "show:" with no ids.
    if (m_visibleLayers) {
        address += "&layers=show:";
        for (std::size_t i = 0; i < m_visibleLayers->size(); ++i)
            address += (i ? "," : "") + std::to_string((*m_visibleLayers)[i]);
    }
    return address + "&format=png&transparent=true&f=image";
}

void DynamicMapServiceLayer::exportNow()
{
    MapView* view = mapView();
    if (!view)
        return;
    ui::Size size = view->bounds().size;
    double scale = ui::Screen::main().scale();
    // Points become pixels here: a 390 by 800 view at scale 2 asks for 780 by 1600 pixels at 192
    // dots per inch, so symbols keep their size in points.
    int width = int(std::lround(size.width * scale));
    int height = int(std::lround(size.height * scale));
    if (width <= 0 || height <= 0)
        return;
    Envelope area = view->visibleArea();
    m_exportFetch = ServiceFetch::fetchImage(
        exportURL(area, width, height, BaseDpi * scale), MaximumExportSize,
        [this, area](std::expected<std::shared_ptr<ui::Image>, foundation::Error> image) {
            m_exportFetch.reset();
            if (!image) {
                foundation::logError("map::DynamicMapServiceLayer",
                                     "\"" + name() + "\" export failed: " + image.error().localizedDescription);
                return;
            }
            m_image = std::move(*image);
            m_imageEnvelope = area;
            setNeedsDisplay();
        });
}

void DynamicMapServiceLayer::draw(ui::GraphicsContext& context)
{
    MapView* view = mapView();
    if (!view || !m_image)
        return;
    // Map y grows north, so the top edge on the screen comes from ymax. Converting both corners at
    // each draw makes the image move and scale with the map.
    ui::Point topLeft = view->toScreenPoint({m_imageEnvelope.xmin, m_imageEnvelope.ymax});
    ui::Point bottomRight = view->toScreenPoint({m_imageEnvelope.xmax, m_imageEnvelope.ymin});
    ui::Rect rect{topLeft, {bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}};
    if (rect.intersects(view->bounds()))
        context.drawImage(*m_image, rect);
}

} // namespace map
