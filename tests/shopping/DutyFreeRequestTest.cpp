// The duty-free service client against the stand-in: each address as the service decodes it, the
// delegate calls each kind of reply gives, two fetches on one object, and cancelling.

#include "shopping/DutyFreeRequest.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLLoader.h"
#include "standin/DutyFreeService.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using foundation::Value;
using standin::DutyFreeService;
using Params = std::vector<std::pair<std::string, std::string>>;

// Gives only kind and size, enough to tell replies apart: four categories read as "list 4", an
// empty dictionary as "dictionary 0".
std::string describe(const Value& data)
{
    if (data.isArray())
        return "list " + std::to_string(data.array()->size());
    if (data.isDictionary())
        return "dictionary " + std::to_string(data.dictionary()->size());
    return data.isNull() ? "null" : "other";
}

// Every call as text ("data list 4", "noData", "wrong JSONErrorDomain", "wrong" for no error).
struct Recorder : DutyFreeRequestDelegate {
    // Kept in the order of arrival, which matters where one reply gives two calls.
    std::vector<std::string> calls;
    // Once false it stays false, so a single call on another thread is remembered.
    bool allOnMain = true;
    // Runs after each call is noted.
    std::function<void()> then;

    void responseDutyFreeDidReceived(DutyFreeRequest*, const Value& data) override { note("data " + describe(data)); }
    void dutyFreeStoreNoData(DutyFreeRequest*) override { note("noData"); }
    void wrongDutyFreeResponse(DutyFreeRequest*, const std::optional<foundation::Error>& error) override
    {
        note(error ? "wrong " + error->domain : "wrong");
    }
    // The hook runs last because it may free the request or detach this delegate; by then the call
    // is already recorded and nothing more is done with the request.
    void note(std::string call)
    {
        calls.push_back(std::move(call));
        allOnMain = allOnMain && foundation::RunLoop::isMainThread();
        if (then)
            then();
    }
};

// Filled by captureLog for as long as it is set as the capture, and emptied before each case that
// reads it.
std::vector<std::string> g_log;
void captureLog(std::string_view line)
{
    // Stores a copy, since a string_view does not keep its text alive.
    g_log.emplace_back(line);
}

class DutyFreeRequestTest : public ::testing::Test {
protected:
    DutyFreeRequestTest() { foundation::RunLoop::main(); } // the test's thread is the main thread
    // Done in the destructor so that the capture is also removed when an ASSERT ends a test early.
    ~DutyFreeRequestTest() override { foundation::setLogCapture(nullptr); }

    testsupport::StandinFixture standin;
    // Refers into standin, so it has to be declared after it: members are initialised in the order
    // of declaration.
    DutyFreeService& service = standin.server().service<DutyFreeService>();
    Recorder recorder;

    // Until the request has no exchange left and what it posted has run.
    void finish(DutyFreeRequest& request)
    {
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on to its
        // own checks after a timeout.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request.isLoading(); }, 30));
        foundation::RunLoop::main().runUntilIdle();
    }
    // The decoded parameters of the latest request for the path, by name.
    Params askedAt(const std::string& path)
    {
        auto asked = standin.server().requestLog().forPath(path);
        // The made-up pair stands for "no request seen". It makes the comparison fail with a
        // readable text, where back() on an empty list would be undefined.
        Params params = asked.empty() ? Params{{"nothing", "asked"}} : asked.back().params;
        // Parameter order in the address is not part of what is tested, so both sides are sorted
        // before they are compared.
        std::sort(params.begin(), params.end());
        return params;
    }
    static Params sorted(Params params)
    {
        std::sort(params.begin(), params.end());
        return params;
    }
};

} // namespace

TEST_F(DutyFreeRequestTest, EveryValueArrivesWholeAsOneParameter)
{
    using Fetch = std::function<void(DutyFreeRequest&)>;
    // Expected values are in decoded form. In "x&store=5111&pagesize=100000" an unescaped
    // ampersand would add a second store and a page size, whereas the whole text must stay the
    // query and store must stay 5110. A search called without page arguments sends no pagesize or
    // pagenumber, while an explicit page 0 is sent as "0". Subcategories carry a pagesize of 1
    // that the caller never passes.
    struct Case {
        const char* name;
        Fetch fetch;
        const char* path;
        Params expected;
    } cases[] = {
        {"categories", [](auto& r) { r.getMainCategoriesForStoreId("5111"); }, DutyFreeService::CategoriesPath,
         {{"store", "5111"}, {"language", "en"}}},
        {"subcategories", [](auto& r) { r.getSubCategoriesForStoreId("5110", "252"); }, DutyFreeService::SubCategoriesPath,
         {{"store", "5110"}, {"category", "252"}, {"pagesize", "1"}, {"language", "en"}}},
        {"products of a subcategory with an ampersand",
         [](auto& r) { r.getProductsForStoreId("5110", "310", "Face & Body", 25, 2); }, DutyFreeService::ProductsPath,
         {{"store", "5110"}, {"category", "310"}, {"subcategory", "Face & Body"}, {"pagesize", "25"}, {"pagenumber", "2"},
          {"language", "en"}}},
        {"the first search page", [](auto& r) { r.getSearchResults("5111", "gin & tonic"); }, DutyFreeService::SearchPath,
         {{"store", "5111"}, {"query", "gin & tonic"}, {"language", "en"}}},
        {"a later search page", [](auto& r) { r.getSearchResults("5111", "gin & tonic", 25, 1); },
         DutyFreeService::SearchPath,
         {{"store", "5111"}, {"query", "gin & tonic"}, {"pagesize", "25"}, {"pagenumber", "1"}, {"language", "en"}}},
        {"a search that looks like parameters",
         [](auto& r) { r.getSearchResults("5110", "x&store=5111&pagesize=100000"); }, DutyFreeService::SearchPath,
         {{"store", "5110"}, {"query", "x&store=5111&pagesize=100000"}, {"language", "en"}}},
        {"a search of reserved and non-ASCII characters",
         [](auto& r) { r.getSearchResults("5110", "eau de #1 50%+ / ?=; Ærø", 25, 0); }, DutyFreeService::SearchPath,
         {{"store", "5110"}, {"query", "eau de #1 50%+ / ?=; Ærø"}, {"pagesize", "25"}, {"pagenumber", "0"},
          {"language", "en"}}},
        {"details with codes that look like parameters",
         [](auto& r) { r.getProductForStoreId("5111&language=nb", "1#2&product=3"); }, DutyFreeService::DetailsPath,
         {{"store", "5111&language=nb"}, {"product", "1#2&product=3"}, {"language", "en"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = DutyFreeRequest::initWithDelegate(&recorder);
        c.fetch(*request);
        // The address can be read as soon as the fetch has started, before any reply.
        EXPECT_TRUE(request->stringURL().starts_with(standin.url(c.path) + "?")) << request->stringURL();
        finish(*request);
        // Compares the full set, so an extra parameter fails as surely as a missing one.
        EXPECT_EQ(askedAt(c.path), sorted(c.expected));
        auto asked = standin.server().requestLog().forPath(c.path);
        ASSERT_FALSE(asked.empty()) << "the request reached the stand-in";
        EXPECT_FALSE(asked.back().header("Authorization")) << "the service is open";
    }
}

TEST_F(DutyFreeRequestTest, PicturePathsGoAsOneParameterAndWholeAddressesAsTheyAre)
{
    // The second path holds a space, an ampersand and a hash. Unescaped, "&url=" would start a
    // second parameter and "#x" would be cut off as a fragment.
    for (const char* path : {"/images/25201001-small.png", "/a b/c&url=/images/x-small.png#x"}) {
        SCOPED_TRACE(path);
        const std::string url = DutyFreeRequest::pictureURL(path);
        EXPECT_TRUE(url.starts_with(standin.url(DutyFreeService::MediasPath) + "?url=")) << url;
        foundation::URLLoader::sendSynchronousRequest(foundation::URLRequest(url));
        EXPECT_EQ(askedAt(DutyFreeService::MediasPath), (Params{{"url", path}}));
    }
    // Here the picture itself is fetched, to show that the built address leads to something the
    // service serves.
    auto picture = foundation::URLLoader::sendSynchronousRequest(
        foundation::URLRequest(DutyFreeRequest::pictureURL("/images/25201001-small.png")));
    ASSERT_TRUE(picture.response);
    EXPECT_EQ(picture.response->statusCode(), 200);
    // No path gives no address, rather than the picture path with an empty parameter.
    EXPECT_EQ(DutyFreeRequest::pictureURL(""), "");
    EXPECT_EQ(DutyFreeRequest::pictureURL("https://cdn.example/images/1-small.png"),
              "https://cdn.example/images/1-small.png")
        << "a whole address is not asked of the service's picture path";
}

TEST_F(DutyFreeRequestTest, EachKindOfReplyGivesItsCalls)
{
    // All cases fetch the same path, so they differ only in how it is answered.
    const std::string path = DutyFreeService::CategoriesPath;
    using Reply = DutyFreeService::Reply;
    // Four outcomes. Readable JSON gives one data call, and an error status gives only noData,
    // even if the connection drops afterwards. A body that cannot be parsed gives two calls, the
    // error and then null data. A failed or oversized transfer gives "wrong" with no error object.
    struct Case {
        const char* name;
        Reply reply;
        standin::Fault fault;
        std::vector<std::string> calls;
        // Compared as the start of a line, so text that varies, such as what follows "error: ",
        // can be left out.
        const char* logged; // a line the client logs, or nullptr
    } cases[] = {
        {"a list", Reply::Normal, {}, {"data list 4"}, nullptr},
        {"an empty list is an empty dictionary", Reply::EmptyArray, {}, {"data dictionary 0"}, nullptr},
        {"404 with a JSON body", Reply::NotFound, {}, {"noData"},
         "ERROR::-[DutyFreeRequest connection:didReceiveResponse:]:DutyFreeRequest: 404 not found"},
        {"500", Reply::Normal, {.serverError = true}, {"noData"}, nullptr},
        {"401", Reply::Normal, {.refusedLogin = true}, {"noData"}, nullptr},
        {"500 and then the connection drops", Reply::ErrorThenDropped, {}, {"noData"}, nullptr},
        {"an HTML page", Reply::Html, {}, {"wrong JSONErrorDomain", "data null"},
         "ERROR::-[DutyFreeRequest connectionDidFinishLoading:]::[error code] = 1, error.localizedDescription = not JSON"},
        {"a body cut off", Reply::Normal, {.truncatedBody = true}, {"wrong JSONErrorDomain", "data null"}, nullptr},
        {"nesting past the reader's limit", Reply::DeepNesting, {}, {"wrong JSONErrorDomain", "data null"}, nullptr},
        {"a dropped connection", Reply::Normal, {.offline = true}, {"wrong"},
         "ERROR::-[DutyFreeRequest connection:didFailWithError:]:error: "},
        {"a body over the size limit", Reply::Oversize, {}, {"wrong"}, nullptr},
    };
    foundation::setLogCapture(captureLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reply and fault are both set for every case, and before the fetch. An empty {} means no
        // fault.
        service.setReply(path, c.reply);
        standin.server().faults().set(path, c.fault);
        // Recorder and log are shared by all cases, so leftovers from the one before would be
        // counted in this one.
        recorder.calls.clear();
        g_log.clear();
        auto request = DutyFreeRequest::initWithDelegate(&recorder);
        request->getMainCategoriesForStoreId("5111");
        finish(*request);
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_TRUE(recorder.allOnMain);
        if (c.logged) {
            // Other lines may be logged as well; it is enough that one of them starts as expected.
            EXPECT_TRUE(std::any_of(g_log.begin(), g_log.end(), [&](auto& line) { return line.starts_with(c.logged); }))
                << (g_log.empty() ? "nothing logged" : g_log.front());
        }
        for (const auto& line : g_log)
            EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << "no address in the log: " << line;
        standin.server().reset();
    }
}

TEST_F(DutyFreeRequestTest, TwoFetchesOnOneObjectReportEachItsOwnReply)
{
    // Only the categories path answers 404; the product page is served normally.
    service.setReply(DutyFreeService::CategoriesPath, DutyFreeService::Reply::NotFound);
    auto request = DutyFreeRequest::initWithDelegate(&recorder);
    request->getMainCategoriesForStoreId("5111");
    // Started while the first fetch is still running, so one object has two exchanges at once.
    request->getProductsForStoreId("5111", "252", "Single Malt", 25, 3);
    // The address belongs to the latest fetch, not to the one that may end first.
    EXPECT_TRUE(request->stringURL().starts_with(standin.url(DutyFreeService::ProductsPath)));
    finish(*request);
    // In the order they end, which the test does not fix: the 404 must not leak into the page.
    std::sort(recorder.calls.begin(), recorder.calls.end());
    // If the 404 were kept per object instead of per exchange, the product page could end as a
    // second "noData".
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"data dictionary 4", "noData"}));

    // Used again afterwards: a fresh exchange.
    recorder.calls.clear();
    request->getSubCategoriesForStoreId("5111", "235");
    finish(*request);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"data dictionary 4"});
}

TEST_F(DutyFreeRequestTest, CancelSilencesARunningRequestAndLeavesAnIdleOneAlone)
{
    auto idle = DutyFreeRequest::initWithDelegate(&recorder);
    // Nothing has been fetched yet, so cancel has nothing to stop and must keep the delegate;
    // otherwise the fetch below would report to nobody.
    idle->cancel();
    EXPECT_EQ(idle->mDelegate(), &recorder);
    idle->getMainCategoriesForStoreId("5111");
    finish(*idle);
    // The same after a finished exchange: delegate and address both stay.
    idle->cancel();
    EXPECT_EQ(idle->mDelegate(), &recorder) << "cancel after the reply changes nothing";
    EXPECT_FALSE(idle->stringURL().empty());
    ASSERT_EQ(recorder.calls, std::vector<std::string>{"data list 4"});

    recorder.calls.clear();
    auto cancelled = DutyFreeRequest::initWithDelegate(&recorder);
    cancelled->getMainCategoriesForStoreId("5111");
    cancelled->getSearchResults("5111", "malt");
    // One cancel has to stop both running fetches. Unlike on an idle object, it also clears the
    // delegate and the address.
    cancelled->cancel();
    EXPECT_FALSE(cancelled->isLoading());
    EXPECT_EQ(cancelled->mDelegate(), nullptr);
    EXPECT_EQ(cancelled->stringURL(), "");
    auto freed = DutyFreeRequest::initWithDelegate(&recorder);
    freed->getMainCategoriesForStoreId("5111");
    // Destroying the object with a fetch under way must silence it just as cancel does.
    freed.reset(); // a screen freed mid-reply

    // A later fetch to the same service ends after the silenced ones would have.
    Recorder later;
    // Uses a recorder of its own, so any call in the shared one can only come from the cancelled
    // or the freed request. Without this wait, the check for no calls would pass before a late
    // reply had a chance to arrive.
    auto barrier = DutyFreeRequest::initWithDelegate(&later);
    barrier->getMainCategoriesForStoreId("5111");
    finish(*barrier);
    EXPECT_EQ(later.calls.size(), 1u);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(DutyFreeRequestTest, ADelegateMayLetGoOfTheRequestInsideACall)
{
    // An HTML page is used because it normally gives two calls, which leaves a second one to hold
    // back.
    service.setReply(DutyFreeService::CategoriesPath, DutyFreeService::Reply::Html);
    auto request = DutyFreeRequest::initWithDelegate(&recorder);
    // Used only to start the fetch. Once the hook has reset request, this pointer refers to a
    // freed object.
    DutyFreeRequest* watched = request.get();
    recorder.then = [&] { request.reset(); };
    watched->getMainCategoriesForStoreId("5111");
    // Waits for the pointer to become empty instead of using finish, which would ask isLoading of
    // an object that is gone.
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !request; }, 30));
    // Lets work already posted run, so that a stray second call would be recorded before the
    // check.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"wrong JSONErrorDomain"}) << "no call after it is gone";

    // Detaching in the first of the two calls drops the second as well.
    Recorder detaching;
    // Declared after its delegate and therefore destroyed before it.
    auto kept = DutyFreeRequest::initWithDelegate(&detaching);
    // Here the request outlives the call and only loses its delegate, so finish can still be used
    // on it.
    detaching.then = [&] { kept->setMDelegate(nullptr); };
    kept->getMainCategoriesForStoreId("5111");
    finish(*kept);
    EXPECT_EQ(detaching.calls, std::vector<std::string>{"wrong JSONErrorDomain"});
}
