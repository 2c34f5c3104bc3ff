/*
 * Does the tile arithmetic: picks the level for a resolution, lists the tiles over an area and
 * turns a tile's address back into its area. A tile spans its pixel size times the resolution;
 * columns grow with x, while rows grow as y falls.
 */
#include "platform/map/TileInfo.h"

#include <cmath>
#include <limits>

namespace map {

std::size_t TileInfo::lodIndexForResolution(double unitsPerPixel) const
{
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < lods.size(); ++i) {
        // The logarithm compares by ratio: for 2.1 between levels of 4 and 1, the distances are
        // about 0.64 and 0.74, so 4 wins, though 1 is nearer by subtraction. On a tie the earlier
        // level stays.
        double distance = std::abs(std::log(lods[i].resolution / unitsPerPixel));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<TileKey> TileInfo::tilesCovering(const Envelope& envelope, std::size_t index, const Envelope& within) const
{
    std::vector<TileKey> keys;
    if (index >= lods.size())
        return keys;
    Envelope area = envelope;
    // A null extent means no clipping, not an empty result.
    if (!within.isNull()) {
        if (!area.intersects(within))
            return keys;
        area = {std::max(area.xmin, within.xmin), std::max(area.ymin, within.ymin), std::min(area.xmax, within.xmax),
                std::min(area.ymax, within.ymax)};
    }
    if (area.isNull())
        return keys;
    double resolution = lods[index].resolution;
    double tileWidth = columns * resolution;
    double tileHeight = rows * resolution;
    // Tiles lie right of and below the origin; a tile that only touches the area is left out.
    auto firstColumn = std::max(0.0, std::floor((area.xmin - origin.x) / tileWidth));
    // With tiles 256 units wide from origin 0, an area from 256 to 512 gives first and last column
    // 1; flooring the right edge would add column 2.
    auto lastColumn = std::ceil((area.xmax - origin.x) / tileWidth) - 1;
    auto firstRow = std::max(0.0, std::floor((origin.y - area.ymax) / tileHeight));
    auto lastRow = std::ceil((origin.y - area.ymin) / tileHeight) - 1;
    // A degenerate scheme (or a far-off area) must not make a runaway loop or overflow an int.
    constexpr double MaximumTiles = 4096;
    constexpr double Largest = std::numeric_limits<int>::max();
    // Tested while still doubles, before the casts below. An area wholly left of or above the grid
    // leaves a negative last bound, which the next test rejects.
    for (double bound : {firstColumn, lastColumn, firstRow, lastRow})
        if (!std::isfinite(bound) || bound > Largest)
            return keys;
    if (lastColumn < firstColumn || lastRow < firstRow
        || (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > MaximumTiles)
        return keys;
    for (int row = int(firstRow); row <= int(lastRow); ++row)
        for (int column = int(firstColumn); column <= int(lastColumn); ++column)
            keys.push_back({lods[index].level, row, column});
    return keys;
}

Envelope TileInfo::envelopeOfTile(const TileKey& key, double resolution) const
{
    double w = columns * resolution;
    double h = rows * resolution;
    double xmin = origin.x + key.column * w;
    // Rows count downwards: with origin y 1000 and tiles 100 units high, row 1 spans y 800 to 900.
    double ymax = origin.y - key.row * h;
    return {xmin, ymax - h, xmin + w, ymax};
}

} // namespace map
