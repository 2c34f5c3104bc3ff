// Reading the duty-free replies into records: records of the wrong shape are left out, paging
// ends on pages it cannot trust, and what the stand-in serves reads in full or, shaped wrong, as
// nothing.

#include "shopping/DutyFreeRecords.h"
#include "shopping/DutyFreeRequest.h"

#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "standin/DutyFreeService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Value;

// Each text must be valid JSON, since value() is taken with no check that the parse gave anything.
// TopLevel::Any is needed because some cases are no list or dictionary at the top, such as the
// bare text "252".
Value json(const char* text)
{
    return foundation::JSONSerialization::JSONObjectWithData(text, foundation::JSONSerialization::TopLevel::Any).value();
}

// A record without a usable code becomes "?", so one that was wrongly kept still shows up in the
// comparison.
std::vector<std::string> codes(const foundation::Array& records)
{
    std::vector<std::string> out;
    for (const Value& record : records)
        out.push_back(DutyFreeRecords::code(record).value_or("?"));
    return out;
}

// Joins name and count into one text, so {"Gin":12.0} is compared as "Gin 12".
std::vector<std::string> facets(const foundation::Array& subCategories)
{
    std::vector<std::string> out;
    for (const Value& entry : subCategories)
        out.push_back(entry["name"].stringValue() + " " + std::to_string(entry["count"].integerValue()));
    return out;
}

} // namespace

TEST(DutyFreeRecordsTest, CodesAreTextsOrNumbersAndNothingElse)
{
    // A number is turned into text as it reads, 252 into "252" and 12.5 into "12.5". An empty text
    // counts as no code, and the last two cases have no dictionary to look in.
    struct Case {
        const char* record;
        std::optional<std::string> code;
    } cases[] = {
        {R"({"code":"25201001"})", "25201001"}, {R"({"code":252})", "252"},       {R"({"code":12.5})", "12.5"},
        {R"({"code":""})", std::nullopt},        {R"({"code":true})", std::nullopt}, {R"({"code":null})", std::nullopt},
        {R"({"code":["1"]})", std::nullopt},     {R"({"name":"x"})", std::nullopt},  {R"(["code","1"])", std::nullopt},
        {R"("252")", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DutyFreeRecords::code(json(c.record)), c.code) << c.record;

    // The code alone decides here: a numeric one is enough, and a name without a code gives no
    // product.
    EXPECT_TRUE(DutyFreeRecords::product(json(R"({"code":7,"name":"Rum No. 7"})")));
    EXPECT_FALSE(DutyFreeRecords::product(json(R"({"name":"Rum No. 7"})")));
    EXPECT_FALSE(DutyFreeRecords::product(Value())) << "the empty reply after one that is not JSON";
}

TEST(DutyFreeRecordsTest, ListsKeepOnlyEntriesOfTheRightTypes)
{
    // Two good entries among bad ones: an empty code, a null name, no name, a number, a null, a
    // list and an empty dictionary. The record inside the nested list is well formed, so finding
    // "3" in the result would mean lists are searched in depth.
    const Value categories = json(R"([{"code":"252","name":"Whisky"},{"code":235,"name":"spirits"},)"
                                  R"({"code":"","name":"Empty"},{"code":"1","name":null},{"code":"2"},5,null,)"
                                  R"([{"code":"3","name":"In a list"}],{}])");
    EXPECT_EQ(codes(DutyFreeRecords::categories(categories)), (std::vector<std::string>{"252", "235"}));
    EXPECT_TRUE(DutyFreeRecords::categories(json("{}")).empty());

    // A count has to be a whole number, so 12.0 passes as 12 while "3", true, 2.5 and {} are
    // dropped. Gin is expected before Rum although the reply names Rum first.
    EXPECT_EQ(facets(DutyFreeRecords::subCategories(json(
                  R"({"facets":{"subcategory":{"Rum":4,"Gin":12.0,"Tea":"3","Ice":true,"Half":2.5,"Box":{}}}})"))),
              (std::vector<std::string>{"Gin 12", "Rum 4"}));
    // The shape breaks one level higher each time: facets, then subcategory, then the reply
    // itself.
    for (const char* reply : {R"({"facets":"x"})", R"({"facets":{"subcategory":[4]}})", "[]"})
        EXPECT_TRUE(DutyFreeRecords::subCategories(json(reply)).empty()) << reply;
}

TEST(DutyFreeRecordsTest, PagingGoesOnOnlyFromAPageItCanTrust)
{
    // Pages count from zero, so with 4 pages, page 2 has a successor (2 + 1 < 4) and page 3 has
    // none.
    struct Case {
        const char* reply;
        // Counts the records kept, not those sent: the first reply lists four entries, and only
        // the one with a usable code remains.
        std::size_t results;
        bool more;
        // Filled in even when paging ends: page 3 of 4 still gives 4. A page number that is
        // missing, negative, fractional or a text is read as page 0, which gives 1. The page count
        // of -9223372036854775808 is the lowest 64-bit value, so taking 1 from it would overflow.
        std::int64_t next;
    } cases[] = {
        {R"({"results":[{"code":"1"},{},{"code":false},7],"numberOfPages":4,"currentPage":0})", 1, true, 1},
        {R"({"results":[{"code":"1"}],"numberOfPages":4,"currentPage":2})", 1, true, 3},
        {R"({"results":[{"code":"1"}],"numberOfPages":4.0,"currentPage":2.0})", 1, true, 3},
        {R"({"results":[{"code":"1"}],"numberOfPages":4,"currentPage":3})", 1, false, 4},
        {R"({"results":[],"numberOfPages":4,"currentPage":1})", 0, false, 2}, // an empty page ends paging
        {R"({"results":[{"code":"1"}],"numberOfPages":"4","currentPage":"0"})", 1, false, 1},
        {R"({"results":[{"code":"1"}],"numberOfPages":4})", 1, false, 1},
        {R"({"results":[{"code":"1"}],"numberOfPages":4,"currentPage":-1})", 1, false, 1},
        {R"({"results":[{"code":"1"}],"numberOfPages":4,"currentPage":0.5})", 1, false, 1},
        {R"({"results":[{"code":"1"}],"numberOfPages":-9223372036854775808,"currentPage":0})", 1, false, 1},
        {R"({"results":"none","numberOfPages":4,"currentPage":0})", 0, false, 1},
        {"[]", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto page = DutyFreeRecords::resultPage(json(c.reply));
        EXPECT_EQ(page.results.size(), c.results);
        EXPECT_EQ(page.moreItemsAvailable, c.more);
        EXPECT_EQ(page.nextPage(), c.next);
    }
}

namespace {

// The optional tells "no reply yet" from a reply that is itself a null value.
struct Received : DutyFreeRequestDelegate {
    std::optional<Value> data;
    void responseDutyFreeDidReceived(DutyFreeRequest*, const Value& reply) override { data = reply; }
};

} // namespace

// Every path of the service, served as it should be and with wrong types.
TEST(DutyFreeRecordsTest, WhatTheServiceSendsReadsInFullOrAsNothing)
{
    foundation::RunLoop::main();
    testsupport::StandinFixture standin;
    using Fetch = std::function<void(DutyFreeRequest&)>;
    using Count = std::function<std::size_t(const Value&)>;
    // Pairs a fetch with the reader meant for its reply, so both are tested against the same path.
    struct Case {
        const char* path;
        Fetch fetch;
        Count count;
        // The count for a normal reply. The product page is full at the 25 asked for, and the
        // details reader gives an optional, counted as 1 or 0.
        std::size_t served;
    } cases[] = {
        {standin::DutyFreeService::CategoriesPath, [](auto& r) { r.getMainCategoriesForStoreId("5111"); },
         [](const Value& v) { return DutyFreeRecords::categories(v).size(); }, 4},
        {standin::DutyFreeService::SubCategoriesPath, [](auto& r) { r.getSubCategoriesForStoreId("5111", "235"); },
         [](const Value& v) { return DutyFreeRecords::subCategories(v).size(); }, 3},
        {standin::DutyFreeService::ProductsPath,
         [](auto& r) { r.getProductsForStoreId("5111", "252", "Single Malt", 25, 0); },
         [](const Value& v) { return DutyFreeRecords::resultPage(v).results.size(); }, 25},
        {standin::DutyFreeService::SearchPath, [](auto& r) { r.getSearchResults("5111", "gin & tonic"); },
         [](const Value& v) { return DutyFreeRecords::resultPage(v).results.size(); }, 1},
        {standin::DutyFreeService::DetailsPath, [](auto& r) { r.getProductForStoreId("5111", "23502001"); },
         [](const Value& v) { return std::size_t(DutyFreeRecords::product(v).has_value()); }, 1},
    };
    auto& service = standin.server().service<standin::DutyFreeService>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (auto reply : {standin::DutyFreeService::Reply::Normal, standin::DutyFreeService::Reply::WrongTypes}) {
            // Has to be set before the fetch, because the reply is chosen on the service's side.
            service.setReply(c.path, reply);
            // Declared before the request that points to it, so it is destroyed after it.
            Received received;
            DutyFreeRequest request(&received);
            c.fetch(request);
            // Has to be an ASSERT: the next lines dereference data, which is undefined while it is
            // empty.
            ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return received.data.has_value(); }, 30));
            const bool wrong = reply == standin::DutyFreeService::Reply::WrongTypes;
            // Wrong types must leave nothing at all, so a reader that saves part of such a reply
            // fails here too.
            EXPECT_EQ(c.count(*received.data), wrong ? 0 : c.served);
        }
    }
}
