#include "InfoTestSupport.h"

#include "core/Utils.h"
#include "info/FlightDestinationCache.h"
#include "info/FlightDestinationInfo.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace {

using foundation::Dictionary;
using foundation::Value;
using standin::AgencyInfoService;

Value json(std::string_view text)
{
    return *foundation::JSONSerialization::JSONObjectWithData(text);
}

class FlightDestinationTest : public infotest::InfoTest {
protected:
    ~FlightDestinationTest() override { foundation::setCurrentLanguageForTesting(""); }
    FlightDestinationCache& cache = FlightDestinationCache::defaultCached();
};

// What the detail page stores: every part and key present, a text wherever the reply had anything
// else, so the entry is a valid property list.
TEST_F(FlightDestinationTest, TheStoredFormHasEveryKeyAndOnlyTexts)
{
    FlightDestinationInfo info(json(R"({
        "images": {"main_phone": "http://p/bgo.jpg", "main_tablet": null},
        "city": {"name_no": null, "name_en": "Bergen"},
        "country": ["Norge"],
        "extra": 1})"));
    Dictionary expected = json(R"({
        "images": {"main_phone": "http://p/bgo.jpg", "main_tablet": ""},
        "city": {"name_no": "", "name_en": "Bergen"},
        "country": {"name_no": "", "name_en": ""}})").mutableDictionary();
    EXPECT_EQ(Value(info.infoDictionary()), Value(expected));

    cache.saveDestinationInfo(info.infoDictionary(), "BGO");
    FlightDestinationInfo stored(cache.destinationInfoWithKey("BGO"));
    EXPECT_EQ(stored.imageInfo().mainPhone(), "http://p/bgo.jpg");
    EXPECT_EQ(stored.cityInfo().name_en(), "Bergen");
    EXPECT_EQ(Value(stored.infoDictionary()), Value(expected));
}

TEST_F(FlightDestinationTest, TheNameFollowsTheLanguageWithoutFallingBack)
{
    struct Case {
        const char* language;
        const char* city;
        const char* expected;
    } cases[] = {
        {"nb", R"({"name_no":"Tromsø","name_en":"Tromso"})", "Tromsø"},
        {"en", R"({"name_no":"Tromsø","name_en":"Tromso"})", "Tromso"},
        {"nb", R"({"name_en":"Tromso"})", ""},
        {"nb", R"({"name_no":null,"name_en":"Tromso"})", ""},
        {"en", R"({"name_no":"Tromsø"})", ""},
        {"en", R"({"name_no":"Tromsø","name_en":7})", ""},
    };
    for (const Case& c : cases) {
        foundation::setCurrentLanguageForTesting(c.language);
        FlightDestinationInfo info(Value(Dictionary{{"city", json(c.city)}, {"country", json(c.city)}}));
        EXPECT_EQ(info.cityInfo().name(), c.expected) << c.language << " " << c.city;
        EXPECT_EQ(info.countryInfo().name(), c.expected) << c.language << " " << c.city;
    }
}

TEST_F(FlightDestinationTest, TheCacheKeepsEachKeyOnceWritesNothingEmptyAndForgetsItsKeysAtTermination)
{
    cache.cleanUp();
    logged().clear();
    Value first(Dictionary{{"city", Dictionary{{"name_en", "Bergen"}}}});
    Value second(Dictionary{{"city", Dictionary{{"name_en", "Bergen city"}}}});
    cache.saveDestinationInfo(first, "BGO,TOS");
    cache.saveDestinationInfo(second, "BGO,TOS");
    EXPECT_EQ(cache.keys(), std::vector<std::string>{"BGO,TOS"});
    EXPECT_EQ(cache.destinationInfoWithKey("BGO,TOS"), second);
    EXPECT_EQ(std::count(logged().begin(), logged().end(), "Destination cached"), 2);

    for (const Value& empty : {Value(), Value(Dictionary{}), Value(""), Value(foundation::Array{})})
        cache.saveDestinationInfo(empty, "OSL");
    cache.saveDestinationInfo(first, "");
    EXPECT_EQ(cache.keys(), std::vector<std::string>{"BGO,TOS"});
    EXPECT_TRUE(cache.destinationInfoWithKey("OSL").isNull());
    EXPECT_TRUE(cache.destinationInfoWithKey("").isNull());

    // The entries live in the user defaults, written at once, under keys of their own.
    foundation::UserDefaults reread(foundation::UserDefaults::standard().filePath());
    EXPECT_EQ(reread.objectForKey("FlightDestinationCache.BGO,TOS"), second);
    EXPECT_TRUE(reread.objectForKey("BGO,TOS").isNull());

    cache.saveDestinationInfo(first, "CPH");
    cache.removeDestinationInfoWithKey("CPH");
    EXPECT_TRUE(cache.destinationInfoWithKey("CPH").isNull());
    EXPECT_EQ(cache.keys(), std::vector<std::string>{"BGO,TOS"});

    foundation::NotificationCenter::defaultCenter().post("UIApplicationWillTerminateNotification");
    EXPECT_TRUE(cache.keys().empty());
    EXPECT_TRUE(cache.destinationInfoWithKey("BGO,TOS").isNull());
}

// A key from the feed cannot reach another setting's entry, such as the settings dictionary.
TEST_F(FlightDestinationTest, AKeyFromTheFeedCannotOverwriteTheSettings)
{
    Utils::initSettings();
    Value settings = foundation::UserDefaults::standard().objectForKey("QXAKey");
    ASSERT_FALSE(settings.isNull());
    cache.saveDestinationInfo(Value(Dictionary{{"city", Dictionary{{"name_en", "x"}}}}), "QXAKey");
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("QXAKey"), settings);
    cache.removeDestinationInfoWithKey("QXAKey");
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("QXAKey"), settings);
}

TEST(FlightDestinationReplyTest, OnlyAnOkReplysDestinationObjectIsAResult)
{
    struct Case {
        const char* body;
        bool dictionary;
    } cases[] = {
        {R"({"ok":true,"destination":{"city":{"name_en":"Bergen"}}})", true},
        {R"({"ok":true,"destination":{}})", true},
        {R"({"ok":true})", false},
        {R"({"ok":true,"destination":null})", false},
        {R"({"ok":true,"destination":"Bergen"})", false},
        {R"({"ok":false,"destination":{"city":{}}})", false},
        {R"({"ok":"true","destination":{"city":{}}})", false},
        {R"({"destination":{"city":{}}})", false},
        {R"([{"ok":true,"destination":{}}])", false},
        {"42", false},
    };
    for (const Case& c : cases) {
        auto result = FlightDestinationRequest::resultFromReply(c.body);
        ASSERT_TRUE(result.has_value()) << c.body;
        EXPECT_EQ(result->has_value(), c.dictionary) << c.body;
    }
    EXPECT_FALSE(FlightDestinationRequest::resultFromReply("<html>").has_value());
}

TEST_F(FlightDestinationTest, TheAirportValueIsSentUnchangedAndTheReplyDelivered)
{
    agency.setReply(AgencyInfoService::Kind::Destination, "BGO,TOS",
                    R"({"ok":true,"destination":{"city":{"name_no":"Tromsø","name_en":"Tromso"}}})");
    infotest::DestinationRecorder delegate;
    auto request = FlightDestinationRequest::requestWithIATACode("BGO,TOS", &delegate);
    request->start();
    ASSERT_TRUE(delegate.waitFor());
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"dictionary"});
    EXPECT_EQ(FlightDestinationInfo(Value(*delegate.last)).cityInfo().name_en(), "Tromso");
    EXPECT_EQ(request->urlString(), standin.url(AgencyInfoService::DestinationPath) + "BGO,TOS");
    auto sent = standin.server().requestLog().forPath(std::string(AgencyInfoService::DestinationPath) + "BGO,TOS");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Authorization"), "Basic QzRrV2pPbHh2Tm1aOVBmcjE=");

    // The service's own answers.
    delegate.calls.clear();
    auto bergen = FlightDestinationRequest::requestWithIATACode("BGO", &delegate);
    bergen->start();
    auto unknown = FlightDestinationRequest::requestWithIATACode("XXX", &delegate);
    unknown->start();
    ASSERT_TRUE(delegate.waitFor(2));
    std::sort(delegate.calls.begin(), delegate.calls.end());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"dictionary", "nil"}));
}

TEST_F(FlightDestinationTest, ARequestLetGoBeforeItsReplyReachesNobody)
{
    standin.server().faults().set(std::string(AgencyInfoService::DestinationPath) + "BGO", {.delayMs = 200});
    infotest::DestinationRecorder delegate;
    auto request = FlightDestinationRequest::requestWithIATACode("BGO", &delegate);
    std::weak_ptr<foundation::Operation> running = request->shared_from_this();
    request->start();
    request.reset();
    EXPECT_FALSE(running.expired()); // the load keeps the request while it runs...
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return running.expired(); }));
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate.calls.empty()); // ...but its outcome goes nowhere
}

} // namespace
