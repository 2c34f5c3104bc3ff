#pragma once
// A dynamic map service's picture of the view: once the map has stopped moving for a moment, one
// export of exactly the visible area at the screen's pixel size, with the chosen sub-layers, is
// fetched and drawn where it belongs (it moves with the map until the next one arrives). A new move
// cancels an export under way. A failed export is logged and the last picture kept.
// Main thread only; leaving its map view cancels the export and its timer.

#include "platform/foundation/RunLoop.h"
#include "platform/map/Envelope.h"
#include "platform/map/Layer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Image;
}

namespace map {

class ServiceFetch;
struct MapServiceInfo;

class DynamicMapServiceLayer : public Layer {
public:
    explicit DynamicMapServiceLayer(std::string url);
    ~DynamicMapServiceLayer() override;

    static constexpr std::size_t MaximumDescriptionSize = 1024 * 1024;
    static constexpr std::size_t MaximumExportSize = 8 * 1024 * 1024;
    // How long the map must rest before it is exported, in seconds.
    static constexpr double ExportDelay = 0.3;

    // The sub-layers shown, in the service's ids (nullopt: the service's own choice).
    const std::optional<std::vector<int>>& visibleLayers() const { return m_visibleLayers; }
    void setVisibleLayers(std::vector<int> ids);

    // The picture drawn now and the area it shows.
    const std::shared_ptr<ui::Image>& exportedImage() const { return m_image; }
    const Envelope& exportedEnvelope() const { return m_imageEnvelope; }
    bool isExporting() const { return m_exportFetch != nullptr; }
    // The picture drawn is the export of the area in view now, and no newer one is due.
    bool showsVisibleArea() const;
    // The export address for an area and a pixel size (escaped). The dots per inch tell the service
    // how many pixels make a point: symbols and labels come back at their size in points.
    std::string exportURL(const Envelope& area, int pixelWidth, int pixelHeight, double dpi = BaseDpi) const;
    // The resolution a service draws for when it is told none: one pixel a point.
    static constexpr double BaseDpi = 96;

    bool canBeBaseLayer() const override { return true; }

protected:
    void startLoading() override;
    void stopLoading() override;
    void mapDidChange() override;
    void draw(ui::GraphicsContext& context) override;

private:
    void scheduleExport();
    void exportNow();

    std::optional<std::vector<int>> m_visibleLayers;
    std::unique_ptr<ServiceFetch> m_descriptionFetch;
    std::unique_ptr<ServiceFetch> m_exportFetch;
    foundation::TimerRef m_exportTimer;
    std::shared_ptr<ui::Image> m_image;
    Envelope m_imageEnvelope;
};

} // namespace map
