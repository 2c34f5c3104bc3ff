#include "platform/foundation/URLLoader.h"
#include "standin/MapService.h"
#include "tests/support/StandinFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace standin;
using json = nlohmann::json;
using Area = MapService::Area;

namespace {

// A decoded PNG; null when the bytes are no PNG.
struct Picture {
    // Shared ownership with cairo_surface_destroy as deleter makes Picture copyable and movable,
    // so it can be kept in a map; the surface is destroyed with the last copy.
    std::shared_ptr<cairo_surface_t> surface;

    // Cairo pulls the bytes through the callback and finishes before the create call returns, so a
    // reader on the stack that points at `png` is enough. Nothing of `png` is needed afterwards.
    explicit Picture(const std::string& png)
    {
        struct Reader {
            const std::string* bytes;
            std::size_t at = 0;
        } reader{&png};
        cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* r = static_cast<Reader*>(closure);
                // Cairo expects exactly `length` bytes or an error, so a truncated PNG ends here
                // as a read error. `at` never passes the size, which keeps the unsigned
                // subtraction from wrapping.
                if (r->bytes->size() - r->at < length)
                    return CAIRO_STATUS_READ_ERROR;
                std::copy_n(r->bytes->data() + r->at, length, data);
                r->at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &reader);
        // On failure cairo returns an error surface, not a null pointer, so the status decides.
        // The error surface is given back at once and `surface` stays null, which is what operator
        // bool reports.
        if (cairo_surface_status(decoded) == CAIRO_STATUS_SUCCESS)
            surface.reset(decoded, cairo_surface_destroy);
        else
            cairo_surface_destroy(decoded);
    }

    // Test this before asking for the size or a pixel, as those hand the surface to cairo without
    // a check of their own.
    explicit operator bool() const { return bool(surface); }
    int width() const { return cairo_image_surface_get_width(surface.get()); }
    int height() const { return cairo_image_surface_get_height(surface.get()); }
    // ARGB, premultiplied.
    std::uint32_t pixel(int x, int y) const
    {
        // Cairo requires a flush before the pixel memory is read directly. The stride is in bytes
        // and may include padding, so the row is found on the byte pointer and the cast to 32-bit
        // pixels comes after.
        cairo_surface_flush(surface.get());
        const unsigned char* row = cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // Alpha is the top byte of the 32-bit value whatever the machine's byte order, because cairo
    // stores these pixels as native integers: 0 is fully transparent, 255 opaque.
    int alpha(int x, int y) const { return int(pixel(x, y) >> 24); }
};

// The width and height a PNG's header claims, without decoding it.
std::pair<std::uint32_t, std::uint32_t> claimedSize(const std::string& png)
{
    // PNG numbers are big-endian. The casts to unsigned char keep bytes from 0x80 up from turning
    // negative and spilling ones into the higher bits. The bytes 00 00 4E 20, for example, give
    // 20000.
    auto word = [&png](std::size_t at) {
        return std::uint32_t((unsigned char)png[at]) << 24 | std::uint32_t((unsigned char)png[at + 1]) << 16
            | std::uint32_t((unsigned char)png[at + 2]) << 8 | std::uint32_t((unsigned char)png[at + 3]);
    };
    // The 8-byte signature is followed by the IHDR chunk: 4 bytes of length, the type at 12, the
    // width at 16 and the height at 20. With 24 bytes present, both words can be read; anything
    // else counts as 0 x 0.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    return {word(16), word(20)};
}

class MapServiceTest : public ::testing::Test {
protected:
    // What came back from one request. Without a response the status stays 0, so a check for a
    // particular HTTP status fails instead of reading a missing response; `failed` tells a
    // transport error from an HTTP error status.
    struct Reply {
        long status = 0;
        std::string contentType;
        std::string body;
        bool failed = false;
    };

    Reply get(const std::string& pathAndQuery)
    {
        auto result = foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(standin.url(pathAndQuery)));
        Reply reply;
        reply.failed = result.error.has_value();
        if (result.response) {
            reply.status = result.response->statusCode();
            reply.contentType = result.response->valueForHTTPHeaderField("Content-Type").value_or("");
        }
        reply.body.assign(result.body.begin(), result.body.end());
        return reply;
    }

    // A body that is no JSON gives a discarded value instead of an exception, since the last
    // argument of parse turns exceptions off. A status other than 200 marks the test failed but
    // does not stop it.
    json getJson(const std::string& pathAndQuery)
    {
        const Reply reply = get(pathAndQuery);
        EXPECT_EQ(reply.status, 200) << pathAndQuery;
        return json::parse(reply.body, nullptr, false);
    }

    // Sends `body` as JSON and returns just the status, which is what the control paths are judged
    // by.
    long post(const std::string& path, const json& body)
    {
        foundation::URLRequest request(standin.url(path));
        request.setHTTPMethod("POST");
        request.setHeader("Content-Type", "application/json");
        const std::string text = body.dump();
        request.setHTTPBody(foundation::Bytes(text.begin(), text.end()));
        return foundation::URLLoader::sendSynchronousRequest(request).response->statusCode();
    }

    // The where clause is 1=1 with its equals sign percent-encoded, which selects every place.
    // QueryGivesTheTerminalsPlaces shows that a different clause is refused.
    static std::string query(Area area)
    {
        return MapService::featureLayerPath(area) + "/query?where=1%3D1&outFields=*&returnGeometry=true&f=json";
    }

    // An export of `box` (metres) at `size` pixels with the layers "show:<layers>".
    static std::string exportPath(Area area, const MapService::Envelope& box, int width, int height,
                                  const std::string& layers)
    {
        // to_string writes six decimals, so box corners are accurate to a millionth of a metre.
        // `layers` goes in as it stands, for example "1,0" for Norwegian labels and symbols.
        return MapService::placesPath(area) + "/export?bbox=" + std::to_string(box.xmin) + "," + std::to_string(box.ymin)
            + "," + std::to_string(box.xmax) + "," + std::to_string(box.ymax) + "&size=" + std::to_string(width) + ","
            + std::to_string(height) + "&layers=show:" + layers + "&format=png&transparent=true&f=image";
    }

    testsupport::StandinFixture standin;
};

// Returns the first place with that Norwegian name, or null. The pointer leads into `features`, so
// it is good only as long as that array lives and is unchanged. Features looked at must have the
// attribute; a null name simply does not match.
const json* placeNamed(const json& features, const std::string& norwegianName)
{
    for (const json& feature : features)
        if (feature["attributes"]["NAVN_NORSK"] == norwegianName)
            return &feature;
    return nullptr;
}

TEST_F(MapServiceTest, ServiceDescriptionsOfBothAreas)
{
    for (Area area : {Area::Departure, Area::Arrival}) {
        const json base = getJson(MapService::baseMapPath(area) + "?f=json");
        EXPECT_EQ(base["spatialReference"]["wkid"], 0);
        const json& extent = base["fullExtent"];
        // The comparisons are strict: the reference point must lie inside the extent, not on its
        // edge.
        EXPECT_LT(extent["xmin"].get<double>(), MapService::ReferenceX);
        EXPECT_GT(extent["xmax"].get<double>(), MapService::ReferenceX);
        EXPECT_LT(extent["ymin"].get<double>(), MapService::ReferenceY);
        EXPECT_GT(extent["ymax"].get<double>(), MapService::ReferenceY);
        const json& tiles = base["tileInfo"];
        EXPECT_EQ(tiles["rows"], 256);
        EXPECT_EQ(tiles["cols"], 256);
        EXPECT_TRUE(tiles["origin"]["x"].is_number() && tiles["origin"]["y"].is_number());
        // An ASSERT, because the loop below indexes seven entries and must not run past a shorter
        // list.
        ASSERT_EQ(tiles["lods"].size(), 7u);
        for (int level = 0; level < 7; ++level) {
            EXPECT_EQ(tiles["lods"][level]["level"], level);
            // Each level halves the one before: 2, 1, 0.5 and so on down to 2 / 64 = 0.03125 at
            // level 6, which is within the 0.002 allowed around 0.03 below.
            EXPECT_DOUBLE_EQ(tiles["lods"][level]["resolution"].get<double>(), 2.0 / (1 << level));
        }
        // The finest level is about the map's start resolution of 0.03 units per point.
        EXPECT_NEAR(tiles["lods"][6]["resolution"].get<double>(), 0.03, 0.002);

        const json places = getJson(MapService::placesPath(area) + "?f=json");
        EXPECT_FALSE(places.contains("tileInfo")) << "a dynamic service";
        EXPECT_EQ(places["spatialReference"]["wkid"], 0);
        // A set, so the order in which the service lists its layers does not matter.
        std::set<int> layers;
        for (const json& layer : places["layers"])
            layers.insert(layer["id"].get<int>());
        EXPECT_EQ(layers, (std::set<int>{0, 1, 6}));
    }
}

TEST_F(MapServiceTest, TilesAreDrawnPerAreaAndLevel)
{
    // The tile holding the reference point at the finest level, and the one whole-terminal tile.
    const double span = MapService::resolution(6) * 256;
    // Rows count downwards from the tile origin while y grows upwards, hence origin minus
    // reference here and reference minus origin for the column. With level 6 at 0.03125 a tile
    // spans 8 units, so a point 20 units below the origin would be in row 2. In the path the row
    // comes before the column.
    const int row = int((MapService::TileOriginY - MapService::ReferenceY) / span);
    const int column = int((MapService::ReferenceX - MapService::TileOriginX) / span);
    std::map<Area, std::string> finest;
    for (Area area : {Area::Departure, Area::Arrival}) {
        for (const std::string& tile : {std::string("/tile/0/0/0"), "/tile/6/" + std::to_string(row) + "/" + std::to_string(column)}) {
            const Reply reply = get(MapService::baseMapPath(area) + tile);
            ASSERT_EQ(reply.status, 200) << tile;
            EXPECT_EQ(reply.contentType, "image/png");
            const Picture picture(reply.body);
            ASSERT_TRUE(picture) << tile;
            EXPECT_EQ(picture.width(), 256);
            EXPECT_EQ(picture.height(), 256);
            EXPECT_EQ(picture.alpha(128, 128), 255) << "base maps are opaque";
            // Overwritten on each pass, so what remains is the level 6 tile, the last in the list.
            // Swapping the two tiles would compare the whole-terminal pictures instead.
            finest[area] = reply.body;
        }
    }
    EXPECT_NE(finest[Area::Departure], finest[Area::Arrival]) << "the two levels of the terminal differ";

    // Level 7 is one past the last of the seven levels. The row 99999999999 does not fit into 32
    // bits, so it must be turned down and not wrap round to a tile that exists.
    for (const char* missing : {"/tile/7/0/0", "/tile/0/99999999999/0"}) {
        const Reply reply = get(MapService::baseMapPath(Area::Departure) + missing);
        EXPECT_EQ(reply.status, 404) << missing;
        EXPECT_TRUE(json::parse(reply.body, nullptr, false).contains("error")) << missing;
    }
    EXPECT_EQ(get("/qxagis/rest/services/Basemap/BaseMap_Cache_Elsewhere/MapServer?f=json").status, 404);
}

TEST_F(MapServiceTest, ExportsShowSymbolsAndTheChosenLanguagesLabels)
{
    // 40 × 30 metres around the departure information desk ("Informasjon" / "Information").
    const json* desk = placeNamed(MapService::places(Area::Departure), "Informasjon");
    ASSERT_TRUE(desk);
    const double x = (*desk)["geometry"]["x"], y = (*desk)["geometry"]["y"];
    // The desk is 10 m from the left edge and halfway up. At 10 pixels a metre that puts it at
    // pixel (100, 150), where the opaque symbol is looked for below.
    const MapService::Envelope box{x - 10, y - 15, x + 30, y + 15};
    const int width = 400, height = 300; // 0.1 m per pixel: labels are drawn

    std::map<std::string, std::string> bodies;
    for (const char* layers : {"0", "1,0", "6,0"}) {
        const Reply reply = get(exportPath(Area::Departure, box, width, height, layers));
        ASSERT_EQ(reply.status, 200) << layers;
        EXPECT_EQ(reply.contentType, "image/png");
        const Picture picture(reply.body);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture.width(), width);
        EXPECT_EQ(picture.height(), height);
        EXPECT_EQ(picture.alpha(0, 0), 0) << "transparent where nothing is";
        EXPECT_EQ(picture.alpha(100, 150), 255) << layers << ": the desk's symbol at its place";
        bodies[layers] = reply.body;
    }
    EXPECT_NE(bodies["0"], bodies["1,0"]) << "labels added";
    EXPECT_NE(bodies["1,0"], bodies["6,0"]) << "Norwegian and English labels differ";

    // At 192 dpi (a screen of two pixels a point) symbols and labels are twice as many pixels
    // across as at the 96 dpi of the same picture size, so they keep their size in points.
    std::map<int, Picture> sharp;
    for (int dpi : {96, 192}) {
        // The same box on 800 × 600 pixels moves the desk to (200, 300), so the probe at (200,
        // 290) sits 10 pixels above it. A 6-pixel symbol does not reach that far; at 192 dpi the
        // symbol reaches 12 pixels and does.
        const std::string path = exportPath(Area::Departure, box, 2 * width, 2 * height, "1,0");
        const Reply reply = get(path + "&dpi=" + std::to_string(dpi));
        ASSERT_EQ(reply.status, 200) << dpi;
        sharp.emplace(dpi, Picture(reply.body));
    }
    // Counts the pixels that are not fully transparent, including the faint ones at smoothed
    // edges.
    auto ink = [](const Picture& picture) {
        int count = 0;
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                count += picture.alpha(px, py) > 0;
        return count;
    };
    EXPECT_EQ(sharp.at(96).alpha(200, 290), 0) << "10 pixels above the desk: beside a 6-pixel symbol";
    EXPECT_EQ(sharp.at(192).alpha(200, 290), 255) << "5 points above the desk: inside a 6-point symbol";
    // Twice the width and height is about four times the area; asking for more than three leaves
    // room for edges that do not scale exactly.
    EXPECT_GT(ink(sharp.at(192)), 3 * ink(sharp.at(96)));

    // A label that would cover one already drawn is left out; a place further off keeps its own.
    auto place = [&](double dx, const char* name) {
        // Without a name the attribute is left out altogether, which gives a place with a symbol
        // and no label.
        json attributes = {{"SUB_KATEGORI_NORSK", 11}};
        if (name)
            attributes["NAVN_NORSK"] = name;
        return json{{"geometry", {{"x", x + dx}, {"y", y}}}, {"attributes", attributes}};
    };
    // Calls the drawing code directly, without a request, so made-up places can be drawn without
    // changing what the server holds.
    auto drawn = [&](std::initializer_list<json> places) {
        return MapService::exportImage(json(places), box, width, height, {MapService::PlacesLayer,
                                                                         MapService::NorwegianLabelsLayer});
    };
    // The right-hand picture has both symbols but one label. Equal bytes therefore mean that
    // "Bravo", 0.5 m or 5 pixels away, lost its label and kept its symbol. At 20 m, 200 pixels
    // away, the pictures must differ because the second label is drawn.
    EXPECT_EQ(drawn({place(0, "Alfa"), place(0.5, "Bravo")}), drawn({place(0, "Alfa"), place(0.5, nullptr)}));
    EXPECT_NE(drawn({place(0, "Alfa"), place(20, "Bravo")}), drawn({place(0, "Alfa"), place(20, nullptr)}));

    // Each request has one thing wrong, so a 400 can be put down to that parameter. The empty box
    // has equal xmin and xmax, which would leave no width to scale by. The reply is a JSON error
    // even though f=image asked for a picture.
    const struct {
        const char* what;
        std::string path;
    } refused[] = {
        {"no bbox", MapService::placesPath(Area::Departure) + "/export?size=10,10&layers=show:0&f=image"},
        {"empty bbox", exportPath(Area::Departure, {2000, 12900, 2000, 12950}, 10, 10, "0")},
        {"no size", exportPath(Area::Departure, box, 0, 10, "0")},
        {"too large", exportPath(Area::Departure, box, 5000, 10, "0")},
        {"unknown layer", exportPath(Area::Departure, box, 10, 10, "3")},
        {"unreadable dpi", exportPath(Area::Departure, box, 10, 10, "0") + "&dpi=high"},
        {"no dpi", exportPath(Area::Departure, box, 10, 10, "0") + "&dpi=0"},
        {"other format",
         MapService::placesPath(Area::Departure) + "/export?bbox=1,1,2,2&size=10,10&layers=show:0&format=gif&f=image"},
    };
    for (const auto& c : refused) {
        const Reply reply = get(c.path);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_TRUE(json::parse(reply.body, nullptr, false)["error"]["message"].is_string()) << c.what;
    }
}

TEST_F(MapServiceTest, FeatureLayerDescribesSixAttributesPerLanguageWithDomains)
{
    for (Area area : {Area::Departure, Area::Arrival}) {
        const json layer = getJson(MapService::featureLayerPath(area) + "?f=json");
        EXPECT_EQ(layer["id"], 0);
        EXPECT_EQ(layer["geometryType"], "point");
        // Keyed by field name, so the checks do not depend on the order in which the layer lists
        // its fields.
        std::map<std::string, json> fields;
        for (const json& field : layer["fields"])
            fields[field["name"]] = field;
        ASSERT_TRUE(fields.contains("POIID"));
        EXPECT_EQ(fields["POIID"]["type"], "integer");
        for (const std::string postfix : {"NORSK", "ENGELSK"})
            for (const std::string name : {"NAVN_", "ALIAS_LISTE_", "SUB_KATEGORI_", "OMRADE_", "INFOID_"})
                EXPECT_TRUE(fields.contains(name + postfix)) << name << postfix;

        // Maps code to name for one field. A field without a domain yields an empty map and a
        // failed type check; the at() calls below then throw, which also fails the test.
        auto domain = [&fields](const std::string& field) {
            std::map<int, std::string> names;
            const json& values = fields[field]["domain"]["codedValues"];
            EXPECT_EQ(fields[field]["domain"]["type"], "codedValue") << field;
            for (const json& value : values)
                names[value["code"].get<int>()] = value["name"];
            return names;
        };
        const auto norwegian = domain("SUB_KATEGORI_NORSK"), english = domain("SUB_KATEGORI_ENGELSK");
        EXPECT_EQ(norwegian.at(22), "Gate");
        EXPECT_EQ(english.at(22), "Gate");
        EXPECT_EQ(norwegian.at(34), "Bussgate");
        EXPECT_EQ(english.at(34), "Bus gate");
        EXPECT_EQ(norwegian.at(12), "Toaletter");
        EXPECT_EQ(english.at(12), "Toilets");
        for (int group : {12, 32, 33})
            EXPECT_TRUE(norwegian.contains(group) && english.contains(group)) << group;
        // Compares the number of distinct codes, so a subcategory missing in one language shows up
        // even if it is not among those named above.
        EXPECT_EQ(norwegian.size(), english.size());
        // Takes the English domain for departures and the Norwegian one for arrivals, so over the
        // two passes the zones are looked at in both languages.
        const auto zones = domain("OMRADE_" + std::string(area == Area::Departure ? "ENGELSK" : "NORSK"));
        EXPECT_EQ(zones.contains(1), area == Area::Departure) << "each area has its own zones";
        EXPECT_EQ(zones.contains(6), area == Area::Arrival);
        EXPECT_EQ(domain("OMRADE_NORSK").size(), domain("OMRADE_ENGELSK").size());
    }
    // Layer 4 is not among the ids 0, 1 and 6 that the places service lists.
    EXPECT_EQ(get(MapService::placesPath(Area::Departure) + "/4?f=json").status, 400);
}

TEST_F(MapServiceTest, QueryGivesTheTerminalsPlaces)
{
    const json departure = getJson(query(Area::Departure))["features"];
    const json arrival = getJson(query(Area::Arrival))["features"];
    // The gates alone are 3 × 24 = 72, so the departure area must hold further places besides as
    // many as there are gates.
    ASSERT_GT(departure.size(), 72u);
    ASSERT_GT(arrival.size(), 10u);

    std::set<std::int64_t> ids;
    std::map<int, int> perSubcategory;
    std::set<std::string> gates, busGates;
    int withoutInfo = 0, withoutZone = 0, withoutAlias = 0;
    // Pointers, so that both lists are walked without copying them. The ids and counts below run
    // over the two areas together.
    for (const json* features : {&departure, &arrival}) {
        for (const json& feature : *features) {
            const json& a = feature["attributes"];
            ASSERT_TRUE(a["POIID"].is_number_integer());
            // insert reports false in `second` when the id was already there, be it from the same
            // area or the other one.
            EXPECT_TRUE(ids.insert(a["POIID"].get<std::int64_t>()).second) << "ids are unique over both areas";
            const double x = feature["geometry"]["x"], y = feature["geometry"]["y"];
            EXPECT_TRUE(x > MapService::FullExtent.xmin && x < MapService::FullExtent.xmax && y > MapService::FullExtent.ymin
                        && y < MapService::FullExtent.ymax)
                << a.dump();
            for (const char* postfix : {"NORSK", "ENGELSK"}) {
                const std::string p = postfix;
                EXPECT_TRUE(a["NAVN_" + p].is_string()) << a.dump();
                EXPECT_EQ(a["SUB_KATEGORI_" + p], a["SUB_KATEGORI_NORSK"]) << "codes are the same in both languages";
            }
            const int subcategory = a["SUB_KATEGORI_NORSK"];
            ++perSubcategory[subcategory];
            if (subcategory == MapService::GateSubcategory)
                gates.insert(a["NAVN_NORSK"].get<std::string>());
            if (subcategory == MapService::BusGateSubcategory)
                busGates.insert(a["NAVN_NORSK"].get<std::string>());
            // Each null adds one. The data must contain places without info, zone or alias, so
            // that code reading it meets these cases too.
            withoutInfo += a["INFOID_NORSK"].is_null();
            withoutZone += a["OMRADE_NORSK"].is_null();
            withoutAlias += a["ALIAS_LISTE_NORSK"].is_null();
        }
    }
    // The flight feed's gates: A, B and C, 1 to 24 each.
    std::set<std::string> feedGates;
    for (const char* pier : {"A", "B", "C"})
        for (int number = 1; number <= 24; ++number)
            feedGates.insert(pier + std::to_string(number));
    // Compares sets of names: a missing or additional gate fails, but two places with the same
    // gate name would pass.
    EXPECT_EQ(gates, feedGates);
    EXPECT_GE(busGates.size(), 2u);
    for (int group : {12, 32, 33})
        EXPECT_GE(perSubcategory[group], 3) << "group " << group << " has places to expand";
    EXPECT_GT(withoutInfo, 0);
    EXPECT_GT(withoutZone, 0);
    EXPECT_GT(withoutAlias, 0);

    const json* c7 = placeNamed(departure, "C7");
    ASSERT_TRUE(c7);
    EXPECT_EQ((*c7)["attributes"]["ALIAS_LISTE_NORSK"], "C7|C 7");
    EXPECT_EQ((*c7)["attributes"]["ALIAS_LISTE_ENGELSK"], "C7|C 7");
    EXPECT_EQ(getJson(query(Area::Departure)), getJson(query(Area::Departure))) << "the same places every time";

    // Only the fields asked for; no geometry when none is asked for; one where clause.
    const json narrow = getJson(MapService::featureLayerPath(Area::Arrival)
                                + "/query?where=1%3D1&outFields=POIID,NAVN_ENGELSK&returnGeometry=false&f=json");
    // Asking for fewer fields must not drop places, so the count is the same as in the full query.
    ASSERT_EQ(narrow["features"].size(), arrival.size());
    EXPECT_EQ(narrow["features"][0]["attributes"].size(), 2u);
    EXPECT_FALSE(narrow["features"][0].contains("geometry"));
    const Reply other = get(MapService::featureLayerPath(Area::Arrival) + "/query?where=POIID%3D1&outFields=*&f=json");
    EXPECT_EQ(other.status, 400);
    EXPECT_TRUE(json::parse(other.body, nullptr, false).contains("error"));
}

TEST_F(MapServiceTest, EachFaultSwitchHitsOnlyItsPathOrPrefix)
{
    // The query path lies below the layer's own path. Faults set on one while the other is still
    // requested show that a plain path is matched whole and not as a prefix.
    const std::string departureQuery = query(Area::Departure);
    const std::string departureLayer = MapService::featureLayerPath(Area::Departure) + "?f=json";
    const std::string tile = MapService::baseMapPath(Area::Departure) + "/tile/0/0/0";
    const struct {
        const char* what;
        Fault fault;
        std::string path; // the request hit
    } cases[] = {
        {"500", {.serverError = true}, departureQuery},
        {"slow", {.delayMs = 20}, departureQuery},
        {"malformed", {.malformedBody = true}, departureQuery},
        {"truncated", {.truncatedBody = true}, departureQuery},
        {"401", {.refusedLogin = true}, departureQuery},
        {"dropped", {.offline = true}, departureQuery},
        {"error object", {.errorObject = true}, departureLayer},
        {"oversize picture", {.oversizePicture = true}, tile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults are set on the path without its query string. The tile path has no '?', so find
        // gives npos and substr keeps the whole text.
        const std::string path = c.path.substr(0, c.path.find('?'));
        standin.server().faults().set(path, c.fault);
        const Reply hit = get(c.path);
        // One branch for each visible effect. "slow" has none of these switches and falls through
        // to the last branch, which checks that the reply is whole but does not time it.
        if (c.fault.serverError)
            EXPECT_EQ(hit.status, 500);
        else if (c.fault.refusedLogin)
            EXPECT_EQ(hit.status, 401);
        else if (c.fault.offline)
            EXPECT_TRUE(hit.failed);
        else if (c.fault.malformedBody || c.fault.truncatedBody)
            EXPECT_TRUE(json::parse(hit.body, nullptr, false).is_discarded());
        else if (c.fault.errorObject) {
            // The error sits in the body while the HTTP status is 200, so a client that looks at
            // the status alone would miss it.
            EXPECT_EQ(hit.status, 200);
            EXPECT_EQ(json::parse(hit.body)["error"]["code"], 500);
        } else if (c.fault.oversizePicture) {
            EXPECT_EQ(hit.status, 200);
            // Read from the header on purpose: decoded at 4 bytes a pixel, 20000 × 20000 would
            // take 1.6 GB, though the reply is under 100 bytes.
            EXPECT_EQ(claimedSize(hit.body), std::make_pair(20000u, 20000u));
            EXPECT_LT(hit.body.size(), 100u);
        } else
            EXPECT_TRUE(json::parse(hit.body)["features"].is_array()) << "a slow reply still comes whole";
        // The rest of the map works.
        for (const std::string& other : {query(Area::Arrival), departureLayer, departureQuery, tile}) {
            if (other == c.path)
                continue;
            EXPECT_EQ(get(other).status, 200) << other;
        }
        // Must be cleared before the next case, which expects 200 from the paths it does not hit
        // itself.
        standin.server().faults().clear(path);
    }

    // A prefix takes the whole places service of one area, and nothing else.
    standin.server().faults().set(MapService::placesPath(Area::Departure) + "*", {.serverError = true});
    for (const std::string& path : {departureQuery, departureLayer, MapService::placesPath(Area::Departure) + "?f=json"})
        EXPECT_EQ(get(path).status, 500) << path;
    for (const std::string& path : {query(Area::Arrival), tile, MapService::baseMapPath(Area::Departure) + "?f=json"})
        EXPECT_EQ(get(path).status, 200) << path;
}

TEST_F(MapServiceTest, ControlPathSwitchesNewFaultsAndServesAGivenFeatureSet)
{
    const std::string layer = MapService::featureLayerPath(Area::Arrival);
    EXPECT_EQ(post("/_control/fault", {{"path", layer + "*"}, {"errorObject", true}}), 200);
    EXPECT_TRUE(json::parse(get(query(Area::Arrival)).body).contains("error"));
    // Setting the same path again replaces the earlier switches: the reply is now the picture and
    // no longer the error object. The query is hit as well, although it normally returns JSON.
    EXPECT_EQ(post("/_control/fault", {{"path", layer + "*"}, {"oversizePicture", true}}), 200);
    EXPECT_EQ(claimedSize(get(query(Area::Arrival)).body).first, 20000u);
    // No switch named means no fault, so this turns the previous one off for the requests that
    // follow.
    EXPECT_EQ(post("/_control/fault", {{"path", layer + "*"}}), 200);

    // Deliberately uneven data: a null name in the first place, a text id and no geometry in the
    // second. The layer must hand it back exactly as given, without filling in or dropping
    // anything.
    const json given = json::array({{{"attributes", {{"POIID", 7}, {"NAVN_NORSK", nullptr}, {"SUB_KATEGORI_NORSK", 22}}},
                                     {"geometry", {{"x", 2108}, {"y", 12930}}}},
                                    {{"attributes", {{"POIID", "8"}}}}});
    EXPECT_EQ(post("/_control/mapFeatures", {{"path", layer}, {"features", given}}), 200);
    EXPECT_EQ(getJson(query(Area::Arrival))["features"], given);
    EXPECT_EQ(getJson(query(Area::Departure))["features"], MapService::places(Area::Departure)) << "only that layer";
    // The export draws the given places too: a symbol on the reference point.
    const Picture picture(get(exportPath(Area::Arrival, {2098, 12920, 2118, 12940}, 20, 20, "0")).body);
    ASSERT_TRUE(picture);
    // The box is 20 m on 20 pixels, so the place at (2108, 12930) is 10 m from the left and top
    // edges, at pixel (10, 10). The second place has no geometry and must not stop the first from
    // being drawn.
    EXPECT_EQ(picture.alpha(10, 10), 255);

    // Features that are not an array are refused with 400, and a path that is not a feature layer
    // gets 404. Leaving the features out brings back the built-in places.
    EXPECT_EQ(post("/_control/mapFeatures", {{"path", layer}, {"features", "many"}}), 400);
    EXPECT_EQ(post("/_control/mapFeatures", {{"path", "/qxagis/rest/services/Poi/POI_Arrival/MapServer/6"}}), 404);
    EXPECT_EQ(post("/_control/mapFeatures", {{"path", layer}}), 200);
    EXPECT_EQ(getJson(query(Area::Arrival))["features"], MapService::places(Area::Arrival));

    // An empty array is a valid set and differs from giving none, so without the reset the
    // departure query would return no places.
    standin.server().service<MapService>().setFeatures(Area::Departure, json::array());
    standin.server().reset();
    EXPECT_EQ(getJson(query(Area::Departure))["features"], MapService::places(Area::Departure)) << "reset restores";
}

} // namespace
