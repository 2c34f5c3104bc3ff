#pragma once
// Satellite imagery in web-mercator tiles, "/imagery/tile/<level>/<row>/<column>": 256-pixel PNGs
// drawn on request, the same bytes for the same tile (a field colour from the address, a lighter
// track across it and the tile's border), for levels 0 to 19 and rows and columns within the
// level's grid; anything else is 404. The fault switches apply per path, as everywhere. Stateless.

#include "standin/Service.h"

#include <optional>
#include <string>

namespace standin {

class Server;

class ImageryService : public Service {
public:
    static constexpr const char* TilePrefix = "/imagery/tile/";
    static constexpr int TileSize = 256;
    static constexpr int MaximumLevel = 19;

    explicit ImageryService(Server& server);

    // The PNG of a tile; nullopt outside the grid.
    static std::optional<std::string> tile(int level, int row, int column);
};

} // namespace standin
