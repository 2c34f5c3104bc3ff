// The readers of the map services' replies and the geometry under them: every JSON reply passes
// the same checks (status, JSON object, error object), descriptions are strict and query replies
// forgiving per record; tiles are addressed from the scheme's origin, rows counting down.

#include "MapKitTestSupport.h"

#include "platform/foundation/JSONSerialization.h"
#include "platform/map/FeatureSet.h"
#include "platform/map/LayerInfo.h"
#include "platform/map/MapServiceError.h"
#include "platform/map/MapServiceInfo.h"
#include "platform/map/ServiceReply.h"

#include <gtest/gtest.h>

using namespace map;
using mapkittest::MapServer;

namespace {

// Parses a test's own text. Any top level is allowed, so arrays and bare strings also reach the
// readers under test. Text that does not parse records a failure and yields a default Value, since
// a helper that returns a value cannot use ASSERT.
foundation::Value json(std::string_view text)
{
    auto value = foundation::JSONSerialization::JSONObjectWithData(text, foundation::JSONSerialization::TopLevel::Any);
    EXPECT_TRUE(value) << text;
    return value ? *value : foundation::Value();
}

// "ok", or the failure's domain and code.
template<typename T>
std::string outcome(const std::expected<T, foundation::Error>& result)
{
    if (result)
        return "ok";
    // Leaves the message out, so tables compare domain and code as one string and do not depend on
    // wording.
    return result.error().domain + " " + std::to_string(result.error().code);
}

// The text outcome() gives for a Malformed failure, so the two can be compared directly.
std::string malformed()
{
    return std::string(MapServiceErrorDomain) + " " + std::to_string(long(MapServiceErrorCode::Malformed));
}

} // namespace

// Pins the order of the checks as well as their results: status first, then JSON, then the
// service's own error object.
TEST(MapReaders, EveryReplyIsCheckedBeforeItIsRead)
{
    auto code = [](MapServiceErrorCode c) { return std::string(MapServiceErrorDomain) + " " + std::to_string(long(c)); };
    struct Case {
        long status;
        const char* body;
        std::string expected;
    };
    // The 500 row carries a good body, so only the status can make it fail. 204 passes but 302
    // does not. "[1,2]" is valid JSON yet counts as NotJSON because an object is required, and an
    // error member fails the reply even when it is a plain string.
    const Case cases[] = {
        {200, R"({"features":[]})", "ok"},
        {204, "{}", "ok"},
        {500, R"({"features":[]})", code(MapServiceErrorCode::BadStatus)},
        {401, "", code(MapServiceErrorCode::BadStatus)},
        {302, "{}", code(MapServiceErrorCode::BadStatus)},
        {200, "<html>maintenance</html>", code(MapServiceErrorCode::NotJSON)},
        {200, R"({"features":[{"attributes":)", code(MapServiceErrorCode::NotJSON)},
        {200, "[1,2]", code(MapServiceErrorCode::NotJSON)},
        {200, "", code(MapServiceErrorCode::NotJSON)},
        {200, R"({"error":{"code":498,"message":"Invalid token"}})", code(MapServiceErrorCode::ServiceError)},
        {200, R"({"error":"busy"})", code(MapServiceErrorCode::ServiceError)},
    };
    for (const auto& c : cases) {
        // The rows share one EXPECT line, so the trace is what names the failing row.
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        EXPECT_EQ(outcome(ServiceReply::jsonObject(c.status, c.body)), c.expected);
    }
    auto refused = ServiceReply::jsonObject(200, R"({"error":{"code":498,"message":"Invalid token"}})");
    // The service's code and message must both survive into the text shown for the error.
    EXPECT_NE(refused.error().localizedDescription.find("498: Invalid token"), std::string::npos);
}

TEST(MapReaders, ServiceDescriptionGivesFrameAndLevelsCoarsestFirst)
{
    // The levels arrive as 2, 0, 1 to show that the reader sorts them, and cols differs from rows
    // so that a mix-up of the two would show.
    auto info = MapServiceInfo::infoWithJSON(json(R"({"spatialReference":{"wkid":0},
        "fullExtent":{"xmin":1800,"ymin":12700,"xmax":2400,"ymax":13200},
        "tileInfo":{"rows":256,"cols":512,"origin":{"x":1800,"y":13200},
          "lods":[{"level":2,"resolution":0.1},{"level":0,"resolution":0.4},{"level":1,"resolution":0.2}]},
        "layers":[{"id":0,"name":"POI"},{"id":6,"name":"Labels en"}]})"));
    // An ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(info) << info.error().localizedDescription;
    EXPECT_EQ(info->spatialReference, SpatialReference{0});
    EXPECT_EQ(info->fullExtent, (Envelope{1800, 12700, 2400, 13200}));
    EXPECT_EQ(info->initialExtent, info->fullExtent) << "no initial extent: the full one";
    ASSERT_TRUE(info->tileInfo);
    EXPECT_EQ(info->tileInfo->columns, 512);
    EXPECT_EQ(info->tileInfo->lods, (std::vector<LevelOfDetail>{{0, 0.4}, {1, 0.2}, {2, 0.1}}));
    ASSERT_EQ(info->layers.size(), 2u);
    // Ids come from the description and not from the position: the second layer has id 6.
    EXPECT_EQ(info->layers[1].id, 6);

    // A missing tileInfo is no error; it leaves the optional empty.
    auto dynamic = MapServiceInfo::infoWithJSON(json(MapServer::dynamicDescription()));
    ASSERT_TRUE(dynamic);
    EXPECT_FALSE(dynamic->tileInfo);
}

// Nothing is repaired or dropped: one bad member refuses the whole description, even a member such
// as initialExtent that may be absent altogether.
TEST(MapReaders, AServiceDescriptionWithAMistypedMemberFailsWhole)
{
    // Sound pieces shared by the cases below, so that each case built from them fails for its one
    // flaw.
    const std::string extent = R"("fullExtent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10})";
    const std::string lods = R"("lods":[{"level":0,"resolution":1}])";
    // Covers absent members, wrong types and bad values: a number given as text, an extent whose
    // xmin 10 lies beyond its xmax 0, a fractional wkid, an empty list of levels, tile rows of 0
    // and of 100000, a resolution of 0, and level 0 listed twice.
    const std::string cases[] = {
        R"({})",
        R"({"fullExtent":{"xmin":0,"ymin":0,"xmax":10}})",
        R"({"fullExtent":{"xmin":"0","ymin":0,"xmax":10,"ymax":10}})",
        R"({"fullExtent":{"xmin":10,"ymin":0,"xmax":0,"ymax":10}})",
        "{" + extent + R"(,"spatialReference":{"wkid":"0"}})",
        "{" + extent + R"(,"spatialReference":{"wkid":0.5}})",
        "{" + extent + R"(,"initialExtent":[]})",
        "{" + extent + R"(,"tileInfo":{"rows":256,"cols":256,"origin":{"x":0,"y":10},"lods":[]}})",
        "{" + extent + R"(,"tileInfo":{"rows":0,"cols":256,"origin":{"x":0,"y":10},)" + lods + "}}",
        "{" + extent + R"(,"tileInfo":{"rows":100000,"cols":256,"origin":{"x":0,"y":10},)" + lods + "}}",
        "{" + extent + R"(,"tileInfo":{"rows":256,"cols":256,"origin":{"x":0},)" + lods + "}}",
        "{" + extent + R"(,"tileInfo":{"rows":256,"cols":256,"origin":{"x":0,"y":10},"lods":[{"level":0,"resolution":0}]}})",
        "{" + extent
            + R"(,"tileInfo":{"rows":256,"cols":256,"origin":{"x":0,"y":10},"lods":[{"level":0,"resolution":1},{"level":0,"resolution":2}]}})",
        "{" + extent + R"(,"layers":{"id":0}})",
        "{" + extent + R"(,"layers":[{"id":"0","name":"POI"}]})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(outcome(MapServiceInfo::infoWithJSON(json(text))), malformed());
    }
}

// Reads the shared fixture first, then shows that a fault at any depth, down to the code or name
// of a single coded value, refuses the whole description.
TEST(MapReaders, LayerDescriptionGivesFieldsWithTheirCodedValues)
{
    auto info = LayerInfo::infoWithJSON(json(MapServer::featureDescription()));
    ASSERT_TRUE(info) << info.error().localizedDescription;
    EXPECT_EQ(info->name, "POI");
    EXPECT_EQ(info->fields.size(), 5u);
    // The fixture names its reference only inside the extent, so this shows that it is taken from
    // there.
    EXPECT_EQ(info->spatialReference, SpatialReference{0});
    const Field* subcategory = info->field("SUB_KATEGORI_NORSK");
    ASSERT_TRUE(subcategory);
    // Coded values keep the JSON form and order of the reply, so they can be compared with parsed
    // text.
    EXPECT_EQ(subcategory->codedValues, json(R"([{"code":22,"name":"Gate"},{"code":12,"name":"Apotek"}])"));
    EXPECT_FALSE(info->field("POIID")->hasCodedValues()) << "no domain";
    EXPECT_FALSE(info->field("HOYDE")->hasCodedValues()) << "a range domain has no coded values";
    // An unknown name gives a null pointer, so callers must check before they use the field.
    EXPECT_EQ(info->field("SUB_KATEGORI_ENGELSK"), nullptr);

    // The last case is valid JSON but no object; it must come back as an error like the others.
    const std::string cases[] = {
        R"({"fields":{"name":"POIID"}})",
        R"({"fields":[{"type":"integer"}]})",
        R"({"fields":[{"name":"A","type":3}]})",
        R"({"fields":[{"name":"A","domain":"codedValue"}]})",
        R"({"fields":[{"name":"A","domain":{"type":"codedValue","codedValues":{}}}]})",
        R"({"fields":[{"name":"A","domain":{"type":"codedValue","codedValues":[{"code":"22","name":"Gate"}]}}]})",
        R"({"fields":[{"name":"A","domain":{"type":"codedValue","codedValues":[{"code":22,"name":null}]}}]})",
        R"({"id":"0"})",
        R"({"extent":{"xmin":0}})",
        R"("not an object")",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(outcome(LayerInfo::infoWithJSON(json(text))), malformed());
    }
}

// A fault in one record costs only that record, while a missing or mistyped features list fails
// the whole reply.
TEST(MapReaders, QueryReplyKeepsNullsAndLeavesOutWhatIsNoFeature)
{
    auto set = FeatureSet::featureSetWithJSON(json(MapServer::queryReply()));
    ASSERT_TRUE(set);
    // The fixture has four entries: three become features, including the one without a place, and
    // the bare string is only counted in skipped.
    ASSERT_EQ(set->features.size(), 3u);
    EXPECT_EQ(set->skipped, 1u);
    const Feature& second = *set->features[1];
    EXPECT_EQ(second.attribute("POIID"), foundation::Value(2));
    ASSERT_TRUE(second.attributes().dictionary()->contains("NAVN")) << "a null attribute stays";
    EXPECT_TRUE(second.attribute("NAVN").isNull());
    EXPECT_EQ(second.geometry(), (Point{2150.5, 12900}));
    // The third record has no geometry, yet it stays a feature with an empty place.
    EXPECT_FALSE(set->features[2]->geometry());

    // An object in place of the list and no list at all are both malformed; the empty list below
    // is a valid answer with no features.
    EXPECT_EQ(outcome(FeatureSet::featureSetWithJSON(json(R"({"features":{}})"))), malformed());
    EXPECT_EQ(outcome(FeatureSet::featureSetWithJSON(json(R"({"fields":[]})"))), malformed());
    auto none = FeatureSet::featureSetWithJSON(json(R"({"features":[]})"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->features.empty());
}

// Attributes decide whether a record is a feature at all; geometry decides only whether the
// feature has a place.
TEST(MapReaders, AFeatureHasAPlaceOnlyFromTwoFiniteNumbers)
{
    struct Case {
        const char* record;
        bool feature;
        std::optional<Point> geometry;
    };
    // Neither the text "1" nor true is converted to a number: such a record keeps its attributes
    // and loses its place. Null or array attributes give no feature, even beside a good geometry.
    const Case cases[] = {
        {R"({"attributes":{},"geometry":{"x":1,"y":2.5}})", true, Point{1, 2.5}},
        {R"({"attributes":{},"geometry":{"x":"1","y":2}})", true, std::nullopt},
        {R"({"attributes":{},"geometry":{"x":true,"y":2}})", true, std::nullopt},
        {R"({"attributes":{},"geometry":null})", true, std::nullopt},
        {R"({"attributes":{},"geometry":{"points":[[1,2]]}})", true, std::nullopt},
        {R"({"attributes":null,"geometry":{"x":1,"y":2}})", false, std::nullopt},
        {R"({"attributes":[1],"geometry":{"x":1,"y":2}})", false, std::nullopt},
        {R"([1,2])", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // A record that is no feature comes back as a null reference, not as an error.
        FeatureRef feature = Feature::featureWithJSON(json(c.record));
        ASSERT_EQ(feature != nullptr, c.feature);
        // Rows that expect no feature have nothing further to compare.
        if (feature) {
            EXPECT_EQ(feature->geometry(), c.geometry);
        }
    }
}

TEST(MapReaders, TilesAreAddressedFromTheOriginRowsCountingDown)
{
    TileInfo scheme{256, 256, {1800, 13200}, {{0, 0.4}, {1, 0.2}, {2, 0.1}, {3, 0.05}}};
    struct Pick {
        double unitsPerPixel;
        int level;
    };
    // The picks fit a switch between levels at the geometric mean of their resolutions: sqrt(0.4 *
    // 0.2) is about 0.283, so 0.29 stays on level 0 and 0.27 moves to level 1. A switch at the
    // plain middle, 0.3, would already put 0.29 on level 1. Beyond either end the nearest level is
    // used: 1 gives level 0 and 0.001 gives level 3.
    for (auto [resolution, level] : {Pick{1, 0}, Pick{0.4, 0}, Pick{0.29, 0}, Pick{0.27, 1}, Pick{0.1, 2},
                                     Pick{0.07, 3}, Pick{0.001, 3}}) {
        SCOPED_TRACE(resolution);
        // The function returns an index into lods, not a level number, hence the lookup.
        EXPECT_EQ(scheme.lods[scheme.lodIndexForResolution(resolution)].level, level);
    }

    const Envelope extent{1800, 12700, 2400, 13200};
    // One tile of level 0 is 102.4 units across; this area touches columns 1-2 and rows 1-2.
    auto keys = scheme.tilesCovering({1950, 12950, 2050, 13050}, 0, extent);
    // A key is level, row, column, and the tiles come row by row from the top.
    EXPECT_EQ(keys, (std::vector<TileKey>{{0, 1, 1}, {0, 1, 2}, {0, 2, 1}, {0, 2, 2}}));
    // Row 1 starts one tile below the origin, so its ymax is 13200 - 102.4 = 13097.6, and its ymin
    // is another 102.4 lower.
    Envelope tile = scheme.envelopeOfTile({0, 1, 1}, 0.4);
    EXPECT_NEAR(tile.xmin, 1902.4, 1e-9);
    EXPECT_NEAR(tile.xmax, 2004.8, 1e-9);
    EXPECT_NEAR(tile.ymin, 12995.2, 1e-9);
    EXPECT_NEAR(tile.ymax, 13097.6, 1e-9);
    // Clipping leaves x 1800 to 1900 and y 12700 to 12800. The top row is then (13200 - 12800) /
    // 102.4 = 3.9, so 3, in column 0; unclipped, x = 1000 would fall in column -8.
    EXPECT_EQ(scheme.tilesCovering({1000, 12000, 1900, 12800}, 0, extent).front(), (TileKey{0, 3, 0}))
        << "clipped to the extent: no negative columns";
    EXPECT_TRUE(scheme.tilesCovering({0, 0, 100, 100}, 0, extent).empty()) << "outside the extent";
    // Level 3 tiles are 256 * 0.05 = 12.8 units across, so this area spans 47 columns by 40 rows,
    // 1880 tiles.
    EXPECT_TRUE(scheme.tilesCovering({1800, 12700, 2400, 13200}, 3, {}).size() <= 4096) << "bounded";
}

// Separates null, which holds nothing, from empty, which has no area: a single point is empty but
// not null.
TEST(MapReaders, EnvelopesJoinAndGrowAboutTheirCentre)
{
    Envelope none;
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(none.isEmpty());
    // Joining a point to a null envelope gives just that point; the default coordinates must not
    // be drawn in.
    Envelope point = none.unionWith(Point{2108, 12930});
    EXPECT_FALSE(point.isNull());
    EXPECT_TRUE(point.isEmpty()) << "a point has no area";
    Envelope both = point.unionWith(Point{2208, 12980});
    EXPECT_EQ(both, (Envelope{2108, 12930, 2208, 12980}));
    EXPECT_EQ(both.center(), (Point{2158, 12955}));
    // A width of 100 and a height of 50 grow to 140 and 70, half of the growth on each side, so x
    // runs from 2088 to 2228 and the centre stays put.
    Envelope grown = both.expandBy(1.4);
    EXPECT_DOUBLE_EQ(grown.width(), 140);
    EXPECT_DOUBLE_EQ(grown.height(), 70);
    EXPECT_EQ(grown.center(), both.center());
    // Null changes nothing in a union, so a loop can start from a default envelope and add places
    // to it.
    EXPECT_EQ(none.unionWith(both), both);
    // Growing nothing still gives nothing, so a null result stays recognisable after expandBy.
    EXPECT_TRUE(none.expandBy(2).isNull());
}
