// The feature layer: fields and their coded values from its description, a selection by query that
// replaces the last one, and every kind of failed reply failing only that layer or that query.

#include "MapKitTestSupport.h"

#include "platform/map/FeatureLayer.h"
#include "platform/map/MapServiceError.h"

#include <gtest/gtest.h>

using namespace map;
using mapkittest::MapServer;
using mapkittest::Reply;

namespace {

const std::string QueryPath = std::string(MapServer::FeaturePath) + "/query";
// The healthy layer has a path of its own, so a bad reply set for the other layer's path leaves it
// untouched.
const std::string GoodPath = "/rest/Other/MapServer/0";

class FeatureLayerTest : public mapkittest::MapTest {
protected:
    // Both replies for the healthy layer stay in place for the whole test; the failure tests
    // replace only those under FeaturePath.
    FeatureLayerTest()
    {
        server.setReply(GoodPath, {200, MapServer::featureDescription()});
        server.setReply(GoodPath + "/query", {200, MapServer::queryReply()});
    }
};

struct Failure {
    const char* name;
    Reply reply;
};

// Every way a reply can fail, for a body that would otherwise be `good`.
std::vector<Failure> failuresOf(const std::string& good, std::size_t sizeLimit)
{
    // Each entry isolates one cause. Status 500 carries the good body, so the status alone must
    // fail it. The oversize body is well-formed JSON of sizeLimit + 11 bytes, so only its length
    // is at fault. The mistyped body has a string for "fields" and an object for "features", which
    // makes it serve for descriptions and queries alike. The dropped connection must stay last,
    // because the query test looks at the error it leaves.
    return {
        {"status 500", {500, good}},
        {"status 401", {401, R"({"error":{"code":401,"message":"unauthorized"}})"}},
        {"not JSON", {200, "<html><body>Service unavailable</body></html>", "text/html"}},
        {"truncated", {200, good.substr(0, good.size() / 2)}},
        {"error object with status 200", {200, R"({"error":{"code":500,"message":"Unable to complete operation."}})"}},
        {"mistyped member", {200, R"({"fields":"POIID","features":{"attributes":{}}})"}},
        {"oversize", {200, R"({"name":")" + std::string(sizeLimit, 'x') + R"("})"}},
        {"dropped connection", {200, good, "application/json", 0, true}},
    };
}

} // namespace

TEST_F(FeatureLayerTest, FieldsCarryTheirCodedValuesAndAQueryReplacesTheSelection)
{
    auto layer = add<FeatureLayer>("Features", MapServer::FeaturePath);
    EXPECT_TRUE(layer->fields().empty()) << "nothing before it loads";
    ASSERT_TRUE(waitForReport("loaded Features"));
    ASSERT_EQ(layer->fields().size(), 5u);
    ASSERT_TRUE(layer->field("SUB_KATEGORI_NORSK"));
    // Coded values are an array of code and name pairs, and a field without them has no array to
    // point to.
    const foundation::Array* pairs = layer->field("SUB_KATEGORI_NORSK")->codedValues.array();
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0]["code"], foundation::Value(22));
    EXPECT_EQ((*pairs)[0]["name"], foundation::Value("Gate"));
    EXPECT_FALSE(layer->field("NAVN")->hasCodedValues());
    // An unknown name gives null rather than an empty field, so a caller must check before using
    // the result.
    EXPECT_EQ(layer->field("SUB_KATEGORI_ENGELSK"), nullptr);

    // An empty query asks for everything: each feature, each field and the geometry, as the
    // parameters below show.
    layer->selectFeaturesWithQuery({}, SelectionMethod::New);
    ASSERT_TRUE(waitForReport("selected Features 3"));
    auto sent = server.requestsUnder(QueryPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params["where"], "1=1");
    EXPECT_EQ(sent[0].params["outFields"], "*");
    EXPECT_EQ(sent[0].params["returnGeometry"], "true");
    EXPECT_EQ(sent[0].params["f"], "json");
    ASSERT_EQ(layer->selectedFeatures().size(), 3u);
    EXPECT_EQ(layer->selectedFeatures()[0]->attribute("POIID"), foundation::Value(1));

    // A where clause with quotes and ampersands travels as one parameter.
    server.setReply(QueryPath, {200, R"({"features":[{"attributes":{"POIID":9}}]})"});
    layer->selectFeaturesWithQuery({"NAVN = 'A&B' OR POIID > 3", {"POIID", "NAVN"}, false}, SelectionMethod::New);
    // The count in the report differs from the first query's 3, so the earlier report cannot
    // satisfy this wait.
    ASSERT_TRUE(waitForReport("selected Features 1"));
    sent = server.requestsUnder(QueryPath);
    // The log still holds the first query as well, so the last entry is the one to read.
    EXPECT_EQ(sent.back().params["where"], "NAVN = 'A&B' OR POIID > 3");
    EXPECT_EQ(sent.back().params["outFields"], "POIID,NAVN");
    EXPECT_EQ(sent.back().params["returnGeometry"], "false");
    ASSERT_EQ(layer->selectedFeatures().size(), 1u) << "the new selection replaced the old";
}

TEST_F(FeatureLayerTest, AFailedDescriptionFailsThatLayerAlone)
{
    // The base layer is loaded first so that the check after the loop can show the map itself
    // outlived each failure.
    loadBase();
    for (const auto& failure : failuresOf(MapServer::featureDescription(), FeatureLayer::MaximumDescriptionSize)) {
        SCOPED_TRACE(failure.name);
        // The layer names repeat on each turn, so a report left from the last turn would end the
        // wait too early.
        reports.lines.clear();
        // The reply is set before the layer is added, since adding it is what starts the load.
        server.setReply(MapServer::FeaturePath, failure.reply);
        auto broken = add<FeatureLayer>("Broken", MapServer::FeaturePath);
        auto good = add<FeatureLayer>("Good", GoodPath);
        ASSERT_TRUE(mapkittest::waitFor([&] { return reports.has("failed Broken") && reports.has("loaded Good"); }));
        EXPECT_FALSE(broken->isLoaded());
        EXPECT_TRUE(broken->loadError());
        EXPECT_FALSE(reports.has("loaded Broken"));
        EXPECT_TRUE(broken->fields().empty());
        // Both layers leave the map so that the next turn can add new ones under the same names.
        mapView->removeMapLayerWithName("Broken");
        mapView->removeMapLayerWithName("Good");
    }
    EXPECT_TRUE(mapView->isLoaded());
}

TEST_F(FeatureLayerTest, AFailedQueryFailsThatSelectionAlone)
{
    auto broken = add<FeatureLayer>("Broken", MapServer::FeaturePath);
    auto good = add<FeatureLayer>("Good", GoodPath);
    // Both descriptions load properly here, so what fails in the loop is the selection and not the
    // layer.
    ASSERT_TRUE(mapkittest::waitFor([&] { return reports.has("loaded Broken") && reports.has("loaded Good"); }));
    for (const auto& failure : failuresOf(MapServer::queryReply(), FeatureLayer::MaximumQuerySize)) {
        SCOPED_TRACE(failure.name);
        reports.lines.clear();
        // The last error is cleared too; otherwise the check below would pass on the one from the
        // turn before.
        reports.error.reset();
        server.setReply(QueryPath, failure.reply);
        broken->selectFeaturesWithQuery({}, SelectionMethod::New);
        good->selectFeaturesWithQuery({}, SelectionMethod::New);
        ASSERT_TRUE(mapkittest::waitFor([&] { return reports.has("selection failed Broken") && reports.has("selected Good 3"); }));
        EXPECT_FALSE(reports.has("selected Broken 3"));
        ASSERT_TRUE(reports.error);
    }
    // The error left after the loop is from the last entry, where no reply came through whole, so
    // its domain is that of the URL loader and not of the map service.
    EXPECT_EQ(reports.error->domain, foundation::URLErrorDomain) << "the dropped connection is the loader's";
}
