// The place details download against the stand-in's shop catalogue, the clock advanced through
// the waits between attempts: which failures are tried again and how often, which end it at once,
// what goes over the wire (the login only in answer to the challenge, never in an address or a
// log line), and the records the table then holds.

#include "map/MapPOIDetailsManager.h"

#include "core/FeedConfiguration.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "standin/FaultSwitches.h"
#include "standin/PictureService.h"
#include "standin/ShopCatalogueService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using standin::Fault;
using standin::ShopCatalogueService;
using LoadState = MapPOIDetailsManager::LoadState;

namespace {

std::mutex g_logMutex;
std::vector<std::string> g_logLines;

// Copies the line, since a string_view does not own its text. The lock keeps lines logged on
// different threads from colliding in the vector.
void captureLog(std::string_view line)
{
    std::lock_guard lock(g_logMutex);
    g_logLines.emplace_back(line);
}

class MapPOIDetailsManagerTest : public ::testing::Test {
protected:
    MapPOIDetailsManagerTest()
    {
        foundation::setLogCapture(captureLog);
    }
    ~MapPOIDetailsManagerTest() override
    {
        // Capture stops before the lines are cleared, so the next test starts with an empty list.
        foundation::setLogCapture(nullptr);
        std::lock_guard lock(g_logMutex);
        g_logLines.clear();
    }

    testsupport::StandinFixture standin;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'797'000'000)};
    // Bound through standin, which therefore has to be declared above it.
    ShopCatalogueService& catalogue = standin.server().service<ShopCatalogueService>();

    // The configured source with a short time-out, so a slow reply fails quickly.
    static MapPOIDetailsManager::Source source(std::string language = "en")
    {
        MapPOIDetailsManager::Source made = MapPOIDetailsManager::configuredSource();
        made.language = std::move(language);
        // Must stay below the 5000 ms delay of the slow case, or that reply would arrive in time
        // and no attempt would fail.
        made.timeoutInterval = 2;
        return made;
    }

    // A started manager whose finishing notifications are counted.
    struct Started {
        std::unique_ptr<MapPOIDetailsManager> manager;
        int notices = 0;
        // Turns false at the first notice off the main thread and stays so. With no notice at all
        // it is still true, so it means something only together with the count.
        bool noticesOnMain = true;
        foundation::ObserverTokenRef token;
    };
    static std::unique_ptr<Started> start(MapPOIDetailsManager::Source from)
    {
        // On the heap, so that the address the observer captures stays the same when the pointer
        // is returned to the test.
        auto started = std::make_unique<Started>();
        started->manager = std::make_unique<MapPOIDetailsManager>(std::move(from));
        Started* raw = started.get();
        // Observes this manager alone; the notices of another one alive in the same test are not
        // counted.
        started->token = foundation::NotificationCenter::defaultCenter().addObserver(
            MapPOIDetailsManager::DidFinishLoadingNotification, raw->manager.get(), [raw](const foundation::Notification&) {
                ++raw->notices;
                raw->noticesOnMain = raw->noticesOnMain && foundation::RunLoop::isMainThread();
            });
        // Comes after the observer is added, so that even a download that ends quickly has its
        // notice counted.
        started->manager->initilize();
        return started;
    }

    // Runs until the attempt in flight has failed (its retry waiting) or the download is done.
    static void settle(const MapPOIDetailsManager& manager)
    {
        // The 30 seconds only bound a hang. A failed ASSERT leaves this helper, not the calling
        // test, so callers check the state themselves afterwards.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(
            [&] { return manager.isWaitingToRetry() || manager.loadState() != LoadState::Loading; }, 30));
    }
    // Settles and advances through each wait until the download is done.
    void runToEnd(const MapPOIDetailsManager& manager)
    {
        // A download that fails throughout needs 31 settles with 30 waits between them, so 40
        // steps leave room and still end a loop that would never finish.
        for (int step = 0; step < 40; ++step) {
            settle(manager);
            if (manager.loadState() != LoadState::Loading)
                return;
            clock.advance(MapPOIDetailsManager::RetryInterval);
        }
        FAIL() << "the download never ended";
    }

    std::vector<standin::RecordedRequest> asked(const std::string& language = "en")
    {
        return standin.server().requestLog().forPath(ShopCatalogueService::path(language));
    }
    // Attempts that answered the challenge (each is one attempt of the download).
    int attempts(const std::string& language = "en")
    {
        // An attempt normally makes two requests, a bare one that draws the challenge and a second
        // with the Authorization header. Counting only the second kind gives one per attempt, and
        // none for an attempt that failed before it was challenged.
        int made = 0;
        for (const auto& request : asked(language))
            made += request.header("Authorization").has_value();
        return made;
    }
    // Makes the server answer normally again but leaves the request log alone, so attempts() goes
    // on counting the same download. A reset of the whole server starts that count from zero.
    void clearShaping()
    {
        standin.server().faults().clearAll();
        catalogue.reset();
    }
};

TEST_F(MapPOIDetailsManagerTest, FailedAttemptsAreTriedAgainFiveSecondsLater)
{
    struct Case {
        const char* name;
        std::function<void()> shape;
        // Two by default: the failed attempt and the one that succeeds.
        int answeredChallenges = 2;
    } cases[] = {
        {"connection dropped", [&] { catalogue.failNext(1); }},
        {"status 500", [&] { catalogue.failNext(1, 500); }},
        {"status 404", [&] { catalogue.failNext(1, 404); }},
        // The slow server keeps even the challenge back, so the first attempt never answers one.
        {"slow past the time-out", [&] { standin.server().faults().set(ShopCatalogueService::path("en"), {.delayMs = 5000}); },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin.server().reset();
        c.shape();
        auto started = start(source());
        MapPOIDetailsManager& manager = *started->manager;
        settle(manager);
        ASSERT_TRUE(manager.isWaitingToRetry());
        // The counter rises when a retry starts, not when an attempt fails, so it is still 0
        // during the first wait.
        EXPECT_EQ(manager.counter(), 0);
        // Done while the manager waits, so that the second attempt meets a server that answers.
        clearShaping();

        // Stops half a second short of the interval and lets the loop run dry, which would bring
        // out a retry that starts too early. The remaining 0.5 then completes the wait.
        clock.advance(MapPOIDetailsManager::RetryInterval - 0.5);
        foundation::RunLoop::main().runUntilIdle();
        EXPECT_EQ(manager.counter(), 0) << "not before 5 s";
        clock.advance(0.5);
        settle(manager);
        EXPECT_EQ(manager.loadState(), LoadState::Loaded);
        EXPECT_EQ(manager.counter(), 1);
        EXPECT_EQ(attempts(), c.answeredChallenges);
        EXPECT_TRUE(manager.poiInfoForID(102));
        EXPECT_EQ(started->notices, 1);
        EXPECT_TRUE(started->noticesOnMain);
    }
}

TEST_F(MapPOIDetailsManagerTest, ThirtyOneFailedAttemptsEndTheDownloadForGood)
{
    // Far more failures than the manager has attempts, so none of them can succeed by running out
    // of faults.
    catalogue.failNext(1000);
    auto started = start(source());
    MapPOIDetailsManager& manager = *started->manager;
    runToEnd(manager);
    EXPECT_EQ(manager.loadState(), LoadState::Failed);
    // Counts retries only: the first attempt plus 30 retries make the 31 attempts below.
    EXPECT_EQ(manager.counter(), 30);
    EXPECT_EQ(attempts(), 31);
    // The 30 failures that were followed by a retry post nothing; only the end of the download
    // does.
    EXPECT_EQ(started->notices, 1);

    // With the server answering again, a late attempt would show both in the log and as a loaded
    // shop.
    clearShaping();
    clock.advance(120);
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(attempts(), 31) << "no 32nd attempt";
    EXPECT_FALSE(manager.isWaitingToRetry());
    EXPECT_FALSE(manager.poiInfoForID(102));

    // A manager let go while it waits makes no further attempt.
    standin.server().reset();
    catalogue.failNext(1000);
    auto dropped = start(source());
    settle(*dropped->manager);
    ASSERT_TRUE(dropped->manager->isWaitingToRetry());
    // Destroys the manager in the middle of its wait. The 60 seconds that follow would cover
    // twelve intervals, yet the log keeps only the attempt made before.
    dropped.reset();
    clock.advance(60);
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(attempts(), 1);
}

TEST_F(MapPOIDetailsManagerTest, ARefusedLoginOrAReplyThatIsNoCatalogueEndsTheDownloadAtOnce)
{
    const std::string path = ShopCatalogueService::path("en");
    // A case can change the server through shape, the manager's source through configure, or both.
    // An empty configure leaves the source as it is.
    struct Case {
        const char* name;
        std::function<void()> shape;
        std::function<void(MapPOIDetailsManager::Source&)> configure = {};
    } cases[] = {
        {"login refused", [&] { standin.server().faults().set(path, {.refusedLogin = true}); }},
        {"wrong password", [] {},
         [](MapPOIDetailsManager::Source& s) {
             s.credential = foundation::URLCredential::forURL(s.servicesHost + "/", "qxa", "wrongpassw");
         }},
        {"no login configured", [] {}, [](MapPOIDetailsManager::Source& s) { s.credential.reset(); }},
        {"not JSON", [&] { standin.server().faults().set(path, {.malformedBody = true}); }},
        {"cut off", [&] { standin.server().faults().set(path, {.truncatedBody = true}); }},
        {"no shop list", [&] { catalogue.setReply(R"({"shoplist":{"shops":[{"id":102}]}})"); }},
        {"a list", [&] { catalogue.setReply(R"([{"shoplist":{"shop":[{"id":102}]}}])"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin.server().reset();
        c.shape();
        MapPOIDetailsManager::Source from = source();
        if (c.configure)
            c.configure(from);
        auto started = start(from);
        MapPOIDetailsManager& manager = *started->manager;
        // One settle is enough: had the failure been taken for one worth a retry, the state would
        // still be Loading here and the next check would fail.
        settle(manager);
        EXPECT_EQ(manager.loadState(), LoadState::Failed);
        EXPECT_EQ(started->notices, 1);
        EXPECT_FALSE(manager.poiInfoForID(102));

        clearShaping();
        clock.advance(60);
        foundation::RunLoop::main().runUntilIdle();
        EXPECT_EQ(manager.counter(), 0);
        // At most two, not exactly two, because a manager without a login has nothing to answer
        // the challenge with.
        EXPECT_LE(asked().size(), 2u) << "one attempt: the challenge and its answer";
    }
}

TEST_F(MapPOIDetailsManagerTest, TheCatalogueIsAskedForInTheMapsLanguageBehindTheChallengeAndKeptByShopId)
{
    const std::string user = FeedConfiguration::value("AirportServiceUser");
    const std::string password = FeedConfiguration::value("AirportServicePassword");
    // The language asked for and the one in the path can differ: "no" has a catalogue of its own,
    // while "de" is served the English one.
    struct Case {
        const char* language;
        const char* inPath;
        const char* dutyFreeName;
    } cases[] = {
        {"en", "en", "Duty Free Departures"},
        {"no", "no", "Taxfree Avgang"},
        {"de", "en", "Duty Free Departures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        standin.server().reset();
        auto started = start(source(c.language));
        MapPOIDetailsManager& manager = *started->manager;
        runToEnd(manager);
        ASSERT_EQ(manager.loadState(), LoadState::Loaded);
        // Zero retries, so the two requests checked below belong to a single attempt.
        EXPECT_EQ(manager.counter(), 0);
        EXPECT_EQ(manager.catalogueURL(), standin.url(ShopCatalogueService::path(c.inPath))) << "no login in the address";

        auto requests = asked(c.inPath);
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_FALSE(requests[0].header("Authorization")) << "nothing before the challenge";
        EXPECT_EQ(requests[1].header("Authorization"), standin::Server::basicAuthorization(user, password));
        // The login travels in the header alone, with nothing in the query.
        EXPECT_TRUE(requests[1].params.empty());
        ASSERT_TRUE(manager.poiInfoForID(102));
        EXPECT_EQ(manager.poiInfoForID(102)->name, c.dutyFreeName);
    }

    // The English catalogue's records.
    standin.server().reset();
    auto started = start(source());
    MapPOIDetailsManager& manager = *started->manager;
    runToEnd(manager);
    MapPOIInfoRef dutyFree = manager.poiInfoForID(ShopCatalogueService::ShopWithThreePictures);
    ASSERT_TRUE(dutyFree);
    const std::string site = standin.url();
    // The pictures keep the catalogue's order, and each address starts with the site's own.
    EXPECT_EQ(dutyFree->images, (std::vector<std::string>{site + standin::PictureService::SmallJpegPath + "?product=102-1",
                                                          site + standin::PictureService::SmallPngPath + "?product=102-2",
                                                          site + standin::PictureService::SmallJpegPath + "?product=102-3"}));
    EXPECT_EQ(dutyFree->phone, "+47 51 65 01 02");
    ASSERT_EQ(dutyFree->openingHours.size(), 2u);
    EXPECT_EQ(dutyFree->openingHours[0].day, "Mon-Fri");
    EXPECT_EQ(dutyFree->openingHours[0].time, "05:00-21:00");
    // A missing shop becomes nullopt here, so the check fails instead of dereferencing null.
    EXPECT_EQ(manager.poiInfoForID(121) ? manager.poiInfoForID(121)->poiId : std::nullopt, 121) << "id as a digit string";
    // A shop without hours still gets its record, with an empty list.
    ASSERT_TRUE(manager.poiInfoForID(ShopCatalogueService::ShopWithoutHours));
    EXPECT_TRUE(manager.poiInfoForID(ShopCatalogueService::ShopWithoutHours)->openingHours.empty());
    EXPECT_FALSE(manager.poiInfoForID(999)) << "no shop has it";
    EXPECT_FALSE(manager.poiInfoForID(1001)) << "a place id is no shop id";
}

TEST_F(MapPOIDetailsManagerTest, NoLogLineHoldsTheLogin)
{
    // Two failures, then a third attempt that loads, so the log covers retries as well as the
    // refusal that follows.
    catalogue.failNext(2);
    auto started = start(source());
    runToEnd(*started->manager);
    standin.server().faults().set(ShopCatalogueService::path("en"), {.refusedLogin = true});
    auto refused = start(source());
    runToEnd(*refused->manager);
    ASSERT_EQ(refused->manager->loadState(), LoadState::Failed);

    const std::string password = FeedConfiguration::value("AirportServicePassword");
    // Drops the six characters of "Basic ", so the encoded login is found even in a line that
    // leaves out the scheme.
    const std::string authorization = standin::Server::basicAuthorization("qxa", password).substr(6);
    std::lock_guard lock(g_logMutex);
    // Without this the loop below would pass on an empty list and prove nothing.
    EXPECT_GE(g_logLines.size(), 3u) << "two failed attempts and the refusal are logged";
    for (const std::string& line : g_logLines) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find(authorization), std::string::npos) << line;
        // Catches the user name and colon of a plain login, whatever password comes after them.
        EXPECT_EQ(line.find("qxa:"), std::string::npos) << line;
    }
}

// Shops as the catalogue may hold them, read without the network.
TEST(MapPOIInfoTest, IdsAndPictureAddressesAreTakenOnlyInTheirUsableForms)
{
    constexpr const char* Site = "http://site.example";
    // A lambda that returns a value cannot use ASSERT, so bad JSON is reported and an empty value
    // is passed on.
    auto parsed = [](const char* json) {
        auto value = foundation::JSONSerialization::JSONObjectWithData(json);
        EXPECT_TRUE(value) << json;
        return value ? *value : foundation::Value();
    };
    // An id may be a whole number, also when written as 12.0, or a string of digits only. A
    // fraction, a boolean, null, a leading space or a trailing letter leaves the shop without one.
    struct IdCase {
        const char* shop;
        std::optional<std::int64_t> poiId;
    } ids[] = {
        {R"({"id": 123})", 123},     {R"({"id": "123"})", 123},  {R"({"id": 12.0})", 12},
        {R"({"id": "12a"})", std::nullopt}, {R"({"id": " 123"})", std::nullopt}, {R"({"id": 12.5})", std::nullopt},
        {R"({"id": true})", std::nullopt},  {R"({"id": null})", std::nullopt},   {R"({"name": "x"})", std::nullopt},
    };
    for (const IdCase& c : ids)
        EXPECT_EQ(MapPOIInfo(parsed(c.shop), Site).poiId, c.poiId) << c.shop;

    // Entries of the wrong type are skipped one by one and do not spoil the rest of the record. Of
    // the seven products three give a picture. An address that starts with neither a slash nor a
    // scheme is dropped: joined to the site, a leading @ would turn the site into the login part
    // and make the text after it the host.
    MapPOIInfo odd(parsed(R"({"id": 1, "name": 5, "openinghours": {"openinghour": [7, {"day": "Tue", "time": "2"}]},
        "products": {"product": [{"productimage": "/a.png"}, {"productimage": "@evil.example/x.png"},
                                 {"productimage": "evil.example/x.png"}, {"productimage": 7}, 3,
                                 {"productimage": "https://cdn.example/b.png"}, {"productimage": "/a b.png"}]}})"),
                   Site);
    EXPECT_EQ(odd.name, "");
    ASSERT_EQ(odd.openingHours.size(), 1u);
    EXPECT_EQ(odd.openingHours[0].day, "Tue");
    EXPECT_EQ(odd.images, (std::vector<std::string>{"http://site.example/a.png", "https://cdn.example/b.png",
                                                    "http://site.example/a%20b.png"}))
        << "paths on the site, and whole addresses as they are";
    // A path has nothing to be joined to when the site is empty, so it is left out and not kept as
    // a bare path.
    EXPECT_EQ(MapPOIInfo(parsed(R"({"id": 1, "products": {"product": [{"productimage": "/a.png"},
                                    {"productimage": "http://cdn.example/c.png"}]}})"),
                         "")
                  .images,
              std::vector<std::string>{"http://cdn.example/c.png"})
        << "without a site only whole addresses";
    // A single object where a list belongs is not read as a list of one.
    EXPECT_TRUE(MapPOIInfo(parsed(R"({"id": 1, "openinghours": {"openinghour": {"day": "Mon", "time": "1"}}})"), Site)
                    .openingHours.empty());

    // Never started, so nothing is downloaded and the table holds only what is parsed here.
    MapPOIDetailsManager manager(MapPOIDetailsManager::Source{.servicesHost = "https://services.example", .language = "en", .credential = {}, .webSiteAddress = {}});
    // The number 5 and the string "5" are the same key, so the second shop wins. The shop without
    // an id is passed over and does not make the parse fail.
    EXPECT_TRUE(manager.parsingPOIDictionary(
        parsed(R"({"shoplist": {"shop": [{"id": 5, "name": "first"}, {"id": "5", "name": "second"}, {"name": "none"}]}})")));
    ASSERT_TRUE(manager.poiInfoForID(5));
    EXPECT_EQ(manager.poiInfoForID(5)->name, "second") << "a later shop replaces an earlier one";
    // A lone shop object is no list, so the parse fails, and the shop 5 stored by the previous
    // call goes with it.
    EXPECT_FALSE(manager.parsingPOIDictionary(parsed(R"({"shoplist": {"shop": {"id": 5}}})")));
    EXPECT_FALSE(manager.poiInfoForID(5)) << "the table is emptied";
}

} // namespace
