// Airport messages from the airport service: reading a reply (entry by entry, in the home zone),
// merging a list into the store with the seen marks kept, and the fetch over the stand-in with its
// login, its faults and its cancellation.

#include "app/StatusRequest.h"

#include "core/StorageManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "standin/AirportListService.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ReplyShapes.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using coretest::homeTime;
using foundation::Date;
using foundation::Dictionary;
using MessageList = std::optional<std::vector<Dictionary>>;

// The instant the parsing cases are judged against: an end at 10:29 is past, an end at 10:30 is
// not.
const Date Now = homeTime(2026, 12, 16, 10, 30);

// Children go in as they are, without escaping, so callers pass finished XML elements.
std::string news(const std::string& children)
{
    return "<news>" + children + "</news>";
}

std::string newslist(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><newslist>" + entries + "</newslist>";
}

// A message without a title shows up as a visible marker in a failed comparison instead of
// throwing.
std::string titleOf(const Dictionary& message)
{
    auto found = message.find("title");
    return found == message.end() ? "<none>" : found->second.stringValue();
}

// No list and an empty list both give an empty vector; where the difference matters, the caller
// must look at the optional itself.
std::vector<std::string> titles(const MessageList& list)
{
    std::vector<std::string> found;
    for (const Dictionary& message : list.value_or(std::vector<Dictionary>{}))
        found.push_back(titleOf(message));
    return found;
}

// Each row is parsed alone in a list of one entry, so its outcome cannot depend on a neighbour. A
// bad publish date, a missing title or text, or a past end drops the entry; an unreadable start
// only loses the start.
TEST(StatusRequestParseTest, EachEntryStandsOnItsOwnAndItsSpanIsReadFromLongEnoughTexts)
{
    const std::string publish = "<publishDate>16.12.2026 09:00:00</publishDate>";
    const std::string text = "<title>T</title><ingress>Tekst</ingress>";
    struct Case {
        const char* what;
        std::string entry;
        bool kept;
        // Read only for rows that are kept; the {} in dropped rows is a filler.
        std::optional<Date> start, end;
    } cases[] = {
        {"plain", publish + text, true, std::nullopt, std::nullopt},
        {"publish date of two characters", "<publishDate>12</publishDate>" + text, false, {}, {}},
        {"publish date of three characters, unreadable", "<publishDate>123</publishDate>" + text, false, {}, {}},
        {"no publish date", text, false, {}, {}},
        {"empty start", publish + "<startdate></startdate>" + text, true, std::nullopt, std::nullopt},
        {"start of three characters", publish + "<startdate>1.1</startdate>" + text, true, std::nullopt, std::nullopt},
        {"unreadable start", publish + "<startdate>soon after</startdate>" + text, true, std::nullopt, std::nullopt},
        {"start and end", publish + "<startdate>15.12.2026 08:00:00</startdate><enddate>20.12.2026 08:00:00</enddate>" + text,
         true, homeTime(2026, 12, 15, 8), homeTime(2026, 12, 20, 8)},
        {"start still to come", publish + "<startdate>17.12.2026 08:00:00</startdate>" + text, true,
         homeTime(2026, 12, 17, 8), std::nullopt},
        {"ended a minute ago", publish + "<enddate>16.12.2026 10:29:00</enddate>" + text, false, {}, {}},
        {"ends now", publish + "<enddate>16.12.2026 10:30:00</enddate>" + text, true, std::nullopt, Now},
        {"no title", publish + "<ingress>Tekst</ingress>", false, {}, {}},
        {"no text", publish + "<title>T</title>", false, {}, {}},
    };
    for (const Case& c : cases) {
        // The instant is passed in, so the result does not hang on the clock.
        auto list = StatusRequest::parseMessages(newslist(news(c.entry)), Now);
        // Dropping the only entry must still leave a list, an empty one; nullopt would mean the
        // reply was no answer at all.
        ASSERT_TRUE(list) << c.what;
        ASSERT_EQ(list->size(), c.kept ? 1u : 0u) << c.what;
        // A dropped row has an empty list, on which front() must not be called.
        if (!c.kept)
            continue;
        const Dictionary& message = list->front();
        EXPECT_EQ(message.at("publish").date(), homeTime(2026, 12, 16, 9)) << c.what;
        EXPECT_EQ(message.at("title"), foundation::Value("T")) << c.what;
        EXPECT_EQ(message.at("message"), foundation::Value("Tekst")) << c.what;
        // A key that is present but holds no date would pass here as nullopt; the size check below
        // catches it.
        EXPECT_EQ(message.contains("start") ? message.at("start").date() : std::nullopt, c.start) << c.what;
        EXPECT_EQ(message.contains("end") ? message.at("end").date() : std::nullopt, c.end) << c.what;
        // Publish, title and message are always there, and start and end add one each only when
        // read. The row with both gives 3 + 1 + 1 = 5, the one with an unreadable start 3, so such
        // a start leaves no key behind.
        EXPECT_EQ(message.size(), 3u + bool(c.start) + bool(c.end)) << c.what;
    }
}

// Separates three outcomes: a list with entries, a valid empty list, and nullopt for a body that
// holds no complete newslist. The newslist may sit inside another element, but a differently named
// list does not count.
TEST(StatusRequestParseTest, OnlyAListIsAnAnswerAndABrokenEntryCostsNoOther)
{
    const std::string good = news("<publishDate>16.12.2026 09:00:00</publishDate><title>A</title><ingress>a</ingress>");
    // The date has no time of day, which makes it unreadable and costs this entry alone.
    const std::string broken = news("<publishDate>16.12.2026</publishDate><title>B</title><ingress>b</ingress>");
    // Older than the good entry, which shows that the result keeps the order of the reply and does
    // not sort by date: A, C in one row and C, A in another.
    const std::string other = news("<publishDate>01.12.2026 09:00:00</publishDate><title>C</title><ingress>c</ingress>");
    struct Case {
        std::string body;
        // Nullopt stands for a reply that is no answer, an empty vector for a valid list without
        // entries. The last row is cut after 80 characters: 38 of XML declaration, 10 of newslist
        // tag, 6 of news tag and 13 of publishDate tag leave 13 of the date, so the text ends at
        // "16.12.2026 09" with every element still open.
        std::optional<std::vector<std::string>> titles;
    } cases[] = {
        {newslist(good + broken + other), std::vector<std::string>{"A", "C"}},
        {newslist(""), std::vector<std::string>{}},
        {"<reply><newslist>" + other + good + "</newslist></reply>", std::vector<std::string>{"C", "A"}},
        {"", std::nullopt},
        {"<html><body>Service unavailable", std::nullopt},
        {"<shoplist>" + good + "</shoplist>", std::nullopt},
        {newslist(good).substr(0, 80), std::nullopt},
    };
    for (const Case& c : cases) {
        auto list = StatusRequest::parseMessages(c.body, Now);
        // Has to be fatal: the comparison below dereferences the expected titles whenever a list
        // came back.
        ASSERT_EQ(list.has_value(), c.titles.has_value()) << c.body;
        if (list) {
            EXPECT_EQ(titles(list), *c.titles) << c.body;
        }
    }
}

// The list as the airport service lays it out, every value between line breaks: the same messages,
// dates, titles and texts as the tidy list.
TEST(StatusRequestParseTest, IndentedListsGiveTheTidyMessages)
{
    // Taken once and used both to build the list and to parse it in every shape, so time passing
    // during the case cannot move a message across its end.
    const Date now = foundation::Clock::now();
    const std::string tidy = standin::AirportListService::defaultMessages("en", now);
    const MessageList messages = StatusRequest::parseMessages(tidy, now);
    EXPECT_EQ(titles(messages), (std::vector<std::string>{"Roadworks at the terminal", "New lounge opens",
                                                          "Free wireless network"}));
    for (const auto& shape : testsupport::IndentedShapes) {
        SCOPED_TRACE(shape.name);
        // Compares whole messages in order, dates and texts included, so stray line breaks left in
        // a value would show here.
        EXPECT_EQ(StatusRequest::parseMessages(testsupport::shaped(tidy, shape), now), messages);
    }
}

// A date needs day, month, year, hours, minutes and seconds. Day 32 is refused instead of rolling
// over into the next month.
TEST(StatusRequestParseTest, FeedDatesAreReadInTheHomeZone)
{
    EXPECT_EQ(StatusRequest::dateFromFeed("16.12.2026 10:30:00"), Now);
    // Summer time in the home zone: two hours ahead of UTC.
    EXPECT_EQ(StatusRequest::dateFromFeed("01.07.2026 12:00:00"), homeTime(2026, 7, 1, 12));
    // An absolute check that does not go through homeTime: 12:00 at two hours ahead is 10:00 UTC
    // on 1 July 2026, which is 1782900000 seconds after 1970.
    EXPECT_EQ(StatusRequest::dateFromFeed("01.07.2026 12:00:00")->timeIntervalSince1970(), 1782900000);
    for (const char* unreadable : {"", "16.12.2026", "32.12.2026 10:00:00", "16.12.2026 10:30"})
        EXPECT_FALSE(StatusRequest::dateFromFeed(unreadable)) << unreadable;
}

// Title -> (record id, seen) of every stored message.
std::map<std::string, std::pair<store::ObjectID, bool>> storedMessages()
{
    // Keyed by title, so of two records with the same title only the first would be counted; the
    // lists used here have distinct titles. The record id tells a kept record from one deleted and
    // made again.
    std::map<std::string, std::pair<store::ObjectID, bool>> found;
    for (const auto& record : StorageManager::sharedStorageManager().getMessages().value_or(std::vector<NotificationRef>{}))
        found.emplace(record->title(), std::pair(record->objectID(), record->watched()));
    return found;
}

// The store in a fresh folder, at a fixed instant.
class StatusMessagesStoreTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{Now};
    // Comes after the folder and the clock, so both are in place when this fixture first reaches
    // for the store.
    StorageManager& storage = StorageManager::sharedStorageManager();

    // Without an end the key is left out altogether, as the parser does it. The publish date lies
    // six days before the fixed instant.
    static Dictionary message(const char* title, std::optional<Date> end = std::nullopt)
    {
        Dictionary data{{"publish", homeTime(2026, 12, 10, 8)}, {"title", title}, {"message", std::string("Om ") + title}};
        if (end)
            data["end"] = *end;
        return data;
    }
    static auto stored() { return storedMessages(); }
};

// Follows one store through a repeated list, an unusable reply, a changed list and an empty list;
// each step builds on the records and marks the step before left.
TEST_F(StatusMessagesStoreTest, MergeKeepsListedRecordsAndTheirMarksAndOnlyAnEmptyListClears)
{
    const std::vector<Dictionary> list{message("A"), message("B", homeTime(2026, 12, 20, 8)), message("C")};
    StatusRequest::mergeMessages(list);
    // Marks all three as seen, so a record that a later merge replaces would stand out as unseen.
    storage.markAllActualAsWatched();
    auto before = stored();
    ASSERT_EQ(before.size(), 3u);

    StatusRequest::mergeMessages(list);
    EXPECT_EQ(stored(), before) << "the same list changes no record and no mark";

    StatusRequest::mergeMessages(std::nullopt);
    EXPECT_EQ(stored(), before) << "an unusable reply keeps everything";

    // B's end is gone from the feed: another message, new and unseen.
    StatusRequest::mergeMessages(std::vector<Dictionary>{message("A"), message("B"), message("D")});
    auto after = stored();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.at("A"), before.at("A"));
    EXPECT_FALSE(after.count("C")) << "a message the list no longer names is deleted";
    // A changed end makes a different message even under the same title, so B has a new record id,
    // and with it a fresh unseen mark.
    EXPECT_NE(after.at("B").first, before.at("B").first);
    EXPECT_FALSE(after.at("B").second);
    EXPECT_FALSE(after.at("D").second);
    // B and D are new; A kept its record and its mark.
    EXPECT_EQ(storage.unreadActualMessages().size(), 2u);

    // An empty list is an answer, unlike the nullopt above: nothing is listed any more, so
    // everything stored goes.
    StatusRequest::mergeMessages(std::vector<Dictionary>{});
    EXPECT_TRUE(stored().empty()) << "a valid empty list clears";
}

// Every call of the delegate as text: "login failed", "nil" or the titles.
struct StatusRecorder : StatusRequestDelegate {
    std::vector<std::string> calls;
    MessageList last;
    // Records an empty list as "list" and a missing one as "nil", which the titles alone could not
    // tell apart. Two messages A and B give "list | A | B".
    void statusRequest(StatusRequest* request, MessageList list) override
    {
        // The request must have finished loading before it calls its delegate, so that a delegate
        // may ask it or start another.
        EXPECT_FALSE(request->isLoading());
        std::string call = list ? "list" : "nil";
        for (const std::string& title : titles(list))
            call += " | " + title;
        calls.push_back(call);
        // Moved only now, after the titles have been read from it.
        last = std::move(list);
    }
    void loginFailedStatusRequest(StatusRequest*) override { calls.push_back("login failed"); }
    // Counts all calls since the recorder was made, not those since the last wait, so a second
    // wait on the same recorder needs a higher n.
    bool waitFor(std::size_t n = 1)
    {
        return foundation::RunLoop::main().runUntil([&] { return calls.size() >= n; });
    }
};

class StatusRequestTest : public ::testing::Test {
protected:
    StatusRequestTest()
    {
        foundation::RunLoop::main();
        foundation::setLogCapture(&StatusRequestTest::capture);
    }
    // Runs before the members are destroyed, so what they log while going away is no longer
    // captured.
    ~StatusRequestTest() override { foundation::setLogCapture(nullptr); }

    // The lines live in a static, because the capture hook is a plain function without a fixture
    // to write to. They therefore outlast a case, and a case that reads them must clear them
    // first.
    static std::vector<std::string>& logged()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    // The view is copied into a string of its own, since its text need not outlive the call.
    static void capture(std::string_view line) { logged().emplace_back(line); }

    // Takes the expected login from the bundle's configuration, so the test spells out no
    // credentials.
    static std::string configured(const char* key)
    {
        return foundation::Bundle::main().infoDictionary()["QXAConfiguration"][key].stringValue();
    }

    static auto stored() { return storedMessages(); }

    testsupport::StandinFixture standin; // before anything reads the configuration
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{Now};
    StorageManager& storage = StorageManager::sharedStorageManager();
    const std::string path = standin::AirportListService::path("statusmessage", "en");
};

// One store goes through a good reply, a server error and a malformed body. The good reply sets up
// messages and marks; the server error must then leave them as they are, and both bad replies must
// report nil, not a failed login.
TEST_F(StatusRequestTest, TheListComesThroughTheLoginsChallengeAndAnUnusableAnswerKeepsTheMessages)
{
    logged().clear();
    StatusRecorder delegate;
    // The request has to be held while waiting: dropping it ends it without a call. The recorder
    // is declared first, so it is still there as long as this request can call it.
    auto request = StatusRequest::initWithDelegate(&delegate);
    EXPECT_TRUE(request->isLoading());
    ASSERT_TRUE(delegate.waitFor());
    // The stand-in's message that has ended is left out.
    EXPECT_EQ(delegate.calls[0], "list | Roadworks at the terminal | New lounge opens | Free wireless network");

    auto sent = standin.server().requestLog().forPath(path);
    // One fetch makes two requests: the first carries no login and is challenged, the second
    // repeats it with the basic authorization.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].header("Authorization"));
    EXPECT_EQ(sent[1].header("Authorization"),
              standin::Server::basicAuthorization(configured("AirportServiceUser"), configured("AirportServicePassword")));
    // Makes the search below meaningful: an empty password would be found in every line, and a
    // very short one could turn up by chance.
    ASSERT_GE(configured("AirportServicePassword").size(), 4u);
    for (const std::string& line : logged())
        EXPECT_EQ(line.find(configured("AirportServicePassword")), std::string::npos) << line;

    StatusRequest::mergeMessages(delegate.last);
    storage.markAllActualAsWatched();
    auto before = stored(); // the store's clean-up drops the message that starts tomorrow
    // Three messages came in the reply, but two stay in the store.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_TRUE(before.at("Free wireless network").second);

    standin.server().faults().set(path, {.serverError = true});
    StatusRecorder failed;
    request = StatusRequest::initWithDelegate(&failed);
    ASSERT_TRUE(failed.waitFor());
    EXPECT_EQ(failed.calls, std::vector<std::string>{"nil"});
    // The failed reply is merged just as a good one would be; the missing list must change neither
    // records nor marks.
    StatusRequest::mergeMessages(failed.last);
    EXPECT_EQ(stored(), before);

    standin.server().faults().set(path, {.malformedBody = true});
    StatusRecorder malformed;
    request = StatusRequest::initWithDelegate(&malformed);
    ASSERT_TRUE(malformed.waitFor());
    EXPECT_EQ(malformed.calls, std::vector<std::string>{"nil"});
}

// The stand-in's list stays put like the real one: fetched again after the hour has turned, it
// brings no message that would raise a second alert.
TEST_F(StatusRequestTest, TheListFetchedAgainAcrossTheHourBringsNoNewMessage)
{
    // The first pass fetches at 10:30 and marks the messages as seen, the second at 11:30. Only
    // the first pass marks, so a message that came back as new would still be unread at the end.
    for (double later : {0.0, 3600.0}) {
        clock.advance(later);
        StatusRecorder delegate;
        auto request = StatusRequest::initWithDelegate(&delegate);
        ASSERT_TRUE(delegate.waitFor());
        StatusRequest::mergeMessages(delegate.last);
        if (later == 0)
            storage.markAllActualAsWatched();
    }
    // Without stored messages the unread check below would hold for no reason.
    EXPECT_FALSE(stored().empty());
    EXPECT_TRUE(storage.unreadActualMessages().empty());
}

// Both faults must arrive as exactly one "login failed" call and no list call, although only one
// of them is about the login.
TEST_F(StatusRequestTest, RefusedLoginAndDroppedConnectionReportAsLoginFailures)
{
    for (standin::Fault fault : {standin::Fault{.refusedLogin = true}, standin::Fault{.offline = true}}) {
        standin.server().faults().set(path, fault);
        StatusRecorder delegate;
        auto request = StatusRequest::initWithDelegate(&delegate);
        ASSERT_TRUE(delegate.waitFor());
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"login failed"});
        EXPECT_FALSE(request->isLoading());
        EXPECT_FALSE(standin.server().requestLog().forPath(path).empty()) << "the stand-in was asked";
        // Emptied for the next fault, whose own request must be the one found.
        standin.server().requestLog().clear();
    }
}

// Covers the two ways to give a request up: cancel() on one that is still held, and letting go of
// the handle.
TEST_F(StatusRequestTest, ACancelledOrDroppedRequestCallsNobody)
{
    StatusRecorder cancelled, dropped, answered;
    auto first = StatusRequest::initWithDelegate(&cancelled);
    first->cancel();
    EXPECT_FALSE(first->isLoading());
    // Cancelling also clears the delegate, so nothing is left to call even if an answer still
    // comes in.
    EXPECT_EQ(first->delegate(), nullptr);
    // The handle is let go in the same statement, before the run loop can deliver an answer.
    StatusRequest::initWithDelegate(&dropped).reset();

    // Started after the other two and left to finish. Its answer, and the idle run after it, give
    // a late call from either of them the chance to show up before the recorders are checked.
    auto last = StatusRequest::initWithDelegate(&answered);
    ASSERT_TRUE(answered.waitFor());
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(cancelled.calls.empty());
    EXPECT_TRUE(dropped.calls.empty());
    first->cancel(); // once more: nothing to do
}

} // namespace
