#pragma once
// The operator's map services under "/qxagis/rest/services/", for the departure and the arrival
// area of the terminal: a tiled base map per area ("Basemap/BaseMap_Cache_<Area>/MapServer", its
// description and 256-pixel PNG tiles at seven levels, drawn on request) and a dynamic places
// service per area ("Poi/POI_<Area>/MapServer": its description, exports of the place symbols
// (sub-layer 0) and labels in Norwegian (1) or English (6), and the places' feature layer 0 with
// its fields, coded-value domains and an all-places query). JSON replies, plain GETs, no login.
// Coordinates are metres in the terminal's own grid (one spatial reference, wkid 0) around the
// reference point (2108, 12930). A given feature set can stand in for an area's places; the
// server's fault switches apply per path or path prefix. Thread-safe.

#include "standin/Service.h"

#include <nlohmann/json.hpp>

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class Server;

class MapService : public Service {
public:
    enum class Area { Departure, Arrival };

    static constexpr const char* Root = "/qxagis/rest/services/";
    static constexpr int SpatialReference = 0;
    static constexpr double ReferenceX = 2108;
    static constexpr double ReferenceY = 12930;
    static constexpr int TileSize = 256;
    static constexpr int LevelCount = 7;
    // Metres per pixel at level 0; each level halves it (level 6: 0.03125).
    static constexpr double CoarsestResolution = 2.0;
    static constexpr int LargestExport = 4096;
    static constexpr double BaseDpi = 96;
    static constexpr double LargestDpi = 960;
    // The places layer and its label sub-layers.
    static constexpr int PlacesLayer = 0;
    static constexpr int NorwegianLabelsLayer = 1;
    static constexpr int EnglishLabelsLayer = 6;
    // Subcategory codes of gates and bus gates.
    static constexpr int GateSubcategory = 22;
    static constexpr int BusGateSubcategory = 34;

    struct Envelope {
        double xmin, ymin, xmax, ymax;
    };
    static constexpr Envelope FullExtent{1680, 12640, 2540, 13260};
    static constexpr Envelope InitialExtent{1900, 12800, 2320, 13060};
    // Where level rows and columns count from (rows downwards).
    static constexpr double TileOriginX = 1600;
    static constexpr double TileOriginY = 13400;

    explicit MapService(Server& server);

    // Paths of the area's services: "/qxagis/rest/services/Basemap/BaseMap_Cache_Departure/MapServer",
    // ".../Poi/POI_Departure/MapServer" and its feature layer ".../Poi/POI_Departure/MapServer/0".
    static std::string baseMapPath(Area area);
    static std::string placesPath(Area area);
    static std::string featureLayerPath(Area area);

    // From now on the area's query (and its exports) give these features (a JSON array of
    // {"attributes": {...}, "geometry": {"x", "y"}}) instead of the terminal's places; nullopt
    // returns to those. False when `features` is no array.
    bool setFeatures(Area area, std::optional<nlohmann::json> features);
    void reset() override;

    // The area's own places as the query gives them.
    static const nlohmann::json& places(Area area);
    // The replies, as the paths give them.
    static nlohmann::json baseMapDescription(Area area);
    static nlohmann::json placesDescription(Area area);
    static nlohmann::json layerDescription(Area area, int layerId);
    static double resolution(int level);
    // A PNG tile of the area's base map; empty for a level out of range.
    static std::string tile(Area area, int level, int row, int column);
    // A transparent PNG of `width` × `height` pixels showing `layers` of these features in `box`,
    // its symbols and labels sized for `dpi` (96: a pixel a point).
    static std::string exportImage(const nlohmann::json& features, const Envelope& box, int width, int height,
                                   const std::vector<int>& layers, double dpi = BaseDpi);

private:
    nlohmann::json featuresOf(Area area) const;

    mutable std::mutex m_mutex;
    std::array<std::optional<nlohmann::json>, 2> m_givenFeatures;
};

} // namespace standin
