// The stand-in's duty-free catalogue: what each store offers in which language, how products
// page and search, details and pictures by their paths, and the reply shapes tests switch to.

#include "platform/foundation/URLLoader.h"
#include "standin/DutyFreeService.h"
#include "standin/PictureService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace standin;
using nlohmann::json;

namespace {

// What get() returns for one request. A status of 0 means that no response came at all, which
// differs from an error status sent by the server.
struct Reply {
    long status = 0;
    std::string body;
    json parsed; // discarded when the body is no JSON
};

class DutyFreeServiceTest : public ::testing::Test {
protected:
    // A new fixture is made for every test, so reply shapes set in one test do not carry over to
    // the next.
    testsupport::StandinFixture standin;

    // `query` is written already escaped.
    Reply get(const std::string& path, const std::string& query = {})
    {
        // The query goes in as it stands, so a literal ampersand inside a value must be written
        // %26 by the caller. The question mark is added only when there is a query.
        auto result = foundation::URLLoader::sendSynchronousRequest(
            foundation::URLRequest(standin.url(path) + (query.empty() ? "" : "?" + query)));
        Reply reply;
        if (result.response)
            reply.status = result.response->statusCode();
        reply.body.assign(result.body.begin(), result.body.end());
        // With exceptions turned off a body that is no JSON gives a discarded value instead of
        // throwing, so a test can check for the HTML reply with is_discarded().
        reply.parsed = json::parse(reply.body, nullptr, false);
        return reply;
    }
    std::vector<std::string> names(const json& list)
    {
        std::vector<std::string> out;
        // An entry without a name becomes a question mark instead of being dropped, so the lengths
        // still agree and the comparison shows where it was. Each entry must be an object, as
        // value() throws on other types.
        for (const auto& entry : list)
            out.push_back(entry.value("name", "?"));
        return out;
    }
};

} // namespace

TEST_F(DutyFreeServiceTest, StoresOfferTheirCategoriesInTheLanguageAsked)
{
    // Names are compared in order. An unknown store and a missing one are no errors: both answer
    // 200 with an empty list.
    struct Case {
        const char* query;
        std::vector<std::string> names;
    } cases[] = {
        {"store=5111&language=en", {"Whisky", "Skin & Care", "spirits", "Chocolate"}},
        {"store=5110&language=no", {"Whisky", "Hud & pleie", "brennevin", "Sjokolade"}},
        {"store=5112&language=en", {"Skin & Care", "Chocolate"}}, // no alcohol in the domestic store
        {"store=9999&language=en", {}},
        {"language=en", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Reply reply = get(DutyFreeService::CategoriesPath, c.query);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(names(reply.parsed), c.names);
    }
    // Position 2 is the third category, spirits in the English list above; its code 235 is what
    // the requests below use.
    EXPECT_EQ(get(DutyFreeService::CategoriesPath, "store=5111").parsed[2]["code"], "235");

    // The page size limits the results but not the counts: one product comes back while the facets
    // still add up to 4 + 12 + 60 = 76.
    Reply facets = get(DutyFreeService::SubCategoriesPath, "store=5111&category=235&pagesize=1&language=en");
    // A list of pairs that each start with a string becomes a JSON object, not an array, so this
    // compares by key.
    EXPECT_EQ(facets.parsed["facets"]["subcategory"], (json{{"Rum", 4}, {"Gin", 12}, {"Cognac", 60}}));
    EXPECT_EQ(facets.parsed["results"].size(), 1u);
    EXPECT_TRUE(get(DutyFreeService::SubCategoriesPath, "store=5112&category=235").parsed["facets"]["subcategory"].empty());
}

TEST_F(DutyFreeServiceTest, ProductsPageAndSearchAtItsOwnPageSize)
{
    // Pages count from 0. The 78 single malts at 25 a page make 4 pages with 3 products on the
    // last; page 4 lies past the end and is empty, yet the reply still repeats the number asked
    // for. Search without a page size uses 10, which makes 8 pages of the same 78. In the row
    // starting with x the escaped ampersands stay part of the search text, so neither store nor
    // page size is changed by them.
    struct Case {
        const char* path;
        const char* query;
        std::size_t results;
        int numberOfPages;
        int currentPage;
    } cases[] = {
        {DutyFreeService::ProductsPath, "store=5110&category=252&subcategory=Single%20Malt&pagesize=25&pagenumber=0", 25, 4, 0},
        {DutyFreeService::ProductsPath, "store=5110&category=252&subcategory=Single%20Malt&pagesize=25&pagenumber=3", 3, 4, 3},
        {DutyFreeService::ProductsPath, "store=5110&category=252&subcategory=Single%20Malt&pagesize=25&pagenumber=4", 0, 4, 4},
        {DutyFreeService::ProductsPath, "store=5110&category=235&subcategory=Cognac&pagesize=25&pagenumber=2", 10, 3, 2},
        {DutyFreeService::ProductsPath, "store=5110&category=310&subcategory=Face%20%26%20Body&pagesize=25&pagenumber=1", 5, 2, 1},
        {DutyFreeService::ProductsPath, "store=5112&category=252&subcategory=Single%20Malt&pagesize=25&pagenumber=0", 0, 0, 0},
        {DutyFreeService::SearchPath, "store=5111&query=MALT", 10, 8, 0},
        {DutyFreeService::SearchPath, "store=5111&query=malt&pagesize=25&pagenumber=3", 3, 4, 3},
        {DutyFreeService::SearchPath, "store=5111&query=gin%20%26%20tonic", 1, 1, 0},
        {DutyFreeService::SearchPath, "store=5111&query=x%26store%3D5111%26pagesize%3D100000", 0, 0, 0},
        {DutyFreeService::SearchPath, "store=5112&query=malt", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Reply reply = get(c.path, c.query);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.parsed["results"].size(), c.results);
        EXPECT_EQ(reply.parsed["numberOfPages"], c.numberOfPages);
        EXPECT_EQ(reply.parsed["currentPage"], c.currentPage);
    }
    // The pages follow each other without repeats.
    std::vector<std::string> codes;
    // Four pages give 25 + 25 + 25 + 3 = 78 codes.
    for (int page = 0; page < 4; ++page) {
        Reply reply = get(DutyFreeService::SearchPath, "store=5111&query=malt&pagesize=25&pagenumber=" + std::to_string(page));
        for (const auto& product : reply.parsed["results"])
            codes.push_back(product["code"]);
    }
    // Sorting brings equal codes together, which std::unique needs, as it compares neighbours
    // only. It does not shrink the vector, so the size checked afterwards is still the number
    // collected.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
    EXPECT_EQ(codes.size(), 78u);
}

TEST_F(DutyFreeServiceTest, ProductsCarryBothPriceFormsAndPicturesTheServiceServes)
{
    json page = get(DutyFreeService::ProductsPath, "store=5110&category=252&subcategory=Single%20Malt&pagesize=25")
                    .parsed["results"];
    ASSERT_EQ(page.size(), 25u);
    // Each counter adds 1 for a product with the trait. The page has to mix products with and
    // without it, so that code reading the catalogue meets both forms.
    int earlierPrices = 0, emptySmall = 0, noImages = 0, lowerCase = 0;
    for (const auto& product : page) {
        earlierPrices += product["price"].contains("basicPrice");
        EXPECT_EQ(product["price"]["currency"]["code"], "NOK");
        noImages += !product.contains("images");
        // The images are looked up only after contains(), because the product is constant here and
        // reading a missing key of a constant object is not allowed.
        emptySmall += product.contains("images") && product["images"]["small"] == "";
        lowerCase += std::islower(product["name"].get<std::string>()[0]) != 0;
    }
    EXPECT_GT(earlierPrices, 0);
    EXPECT_LT(earlierPrices, 25);
    EXPECT_GT(emptySmall, 0);
    EXPECT_GT(noImages, 0);
    EXPECT_GT(lowerCase, 0);

    // Refers into page, which must outlive it. This product needs both a small and an xlarge
    // picture, since the table of pictures below reads the two paths from it.
    const json& first = page[0];
    Reply details = get(DutyFreeService::DetailsPath, "store=5110&product=" + first["code"].get<std::string>() + "&language=en");
    EXPECT_EQ(details.parsed, first);
    // The same code asked of store 5112, which has no alcohol, is not found, so details depend on
    // the store and not on the code alone.
    Reply unknown = get(DutyFreeService::DetailsPath, "store=5112&product=" + first["code"].get<std::string>());
    EXPECT_EQ(unknown.status, 404);
    EXPECT_TRUE(unknown.parsed.is_object());

    // The first two paths come from the product itself, which ties the catalogue to what the
    // picture path really serves; the last is a path that no product names and must give 404.
    struct Picture {
        std::string path;
        long status;
        std::string body;
    } pictures[] = {
        {first["images"]["small"], 200, PictureService::smallPng()},
        {first["images"]["xlarge"], 200, PictureService::smallJpeg()},
        {"/etc/passwd", 404, ""},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.path);
        Reply reply = get(DutyFreeService::MediasPath, "url=" + picture.path);
        EXPECT_EQ(reply.status, picture.status);
        if (picture.status == 200) {
            EXPECT_EQ(reply.body, picture.body);
        }
    }
}

TEST_F(DutyFreeServiceTest, RepliesTakeTheShapeSetForTheirPath)
{
    // Sends a reply shape to the control path, as a program outside the test would, and returns
    // the status, or 0 when no response came.
    auto shape = [&](const std::string& body) {
        auto request = foundation::URLRequest(standin.url(DutyFreeService::ControlPath));
        request.setHTTPMethod("POST");
        request.setHTTPBody(foundation::Bytes(body.begin(), body.end()));
        auto result = foundation::URLLoader::sendSynchronousRequest(request);
        return result.response ? result.response->statusCode() : 0;
    };
    EXPECT_EQ(shape(R"({"path":"/dutyfree/categories","reply":"notFound"})"), 200);
    EXPECT_EQ(get(DutyFreeService::CategoriesPath, "store=5111").status, 404);
    EXPECT_EQ(get(DutyFreeService::ProductsPath, "store=5111").status, 200) << "other paths keep their replies";

    EXPECT_EQ(shape(R"({"path":"*","reply":"emptyArray"})"), 200);
    EXPECT_EQ(get(DutyFreeService::CategoriesPath, "store=5111").status, 404) << "the path's own shape first";
    EXPECT_EQ(get(DutyFreeService::DetailsPath, "store=5111&product=25201001").body, "[]");

    // An unknown reply name and a missing one are both refused, and the shape already set for all
    // paths stays in force.
    EXPECT_EQ(shape(R"({"path":"*","reply":"sideways"})"), 400);
    EXPECT_EQ(shape(R"({"path":"*"})"), 400);
    // Setting a path back to normal only removes its own shape. The shape for all paths still
    // applies, which is why the categories now answer with the empty array and not with their
    // list.
    EXPECT_EQ(shape(R"({"path":"/dutyfree/categories","reply":"normal"})"), 200);
    EXPECT_EQ(get(DutyFreeService::CategoriesPath, "store=5111").body, "[]");

    // The same switches set from within the process. Search is given its own shape each time, and
    // that goes before the empty array still set for all paths.
    auto& service = standin.server().service<DutyFreeService>();
    service.setReply(DutyFreeService::SearchPath, DutyFreeService::Reply::Html);
    EXPECT_TRUE(get(DutyFreeService::SearchPath, "query=malt").parsed.is_discarded());
    service.setReply(DutyFreeService::SearchPath, DutyFreeService::Reply::WrongTypes);
    EXPECT_TRUE(get(DutyFreeService::SearchPath, "query=malt").parsed["numberOfPages"].is_string());
    service.setReply(DutyFreeService::SearchPath, DutyFreeService::Reply::DeepNesting);
    EXPECT_GT(get(DutyFreeService::SearchPath, "query=malt").body.size(), 100000u);

    // Clears the shapes of single paths and the one for all paths together: the four categories
    // and the ten search results of a normal first page are back.
    standin.server().reset();
    EXPECT_EQ(get(DutyFreeService::CategoriesPath, "store=5111").parsed.size(), 4u);
    EXPECT_EQ(get(DutyFreeService::SearchPath, "store=5111&query=malt").parsed["results"].size(), 10u);
}
