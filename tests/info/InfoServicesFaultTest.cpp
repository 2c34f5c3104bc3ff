// Every information service under every failure its server can show: the weather keeps its cache
// and announces only answers, the queue shows no waiting time, the destination reports one
// outcome; and no credential shows in an address, an error text or the log.

#include "InfoTestSupport.h"

#include "info/WeatherManager.h"
#include "platform/foundation/Reachability.h"
#include "tests/core/CoreTestSupport.h"

#include <functional>

namespace {

using standin::AgencyInfoService;
using standin::QueueTimeService;

const std::string WeatherPath = std::string(AgencyInfoService::WeatherPath) + "BGO";
const std::string DestinationPath = std::string(AgencyInfoService::DestinationPath) + "BGO";

// "fail" for any failure text, so the table does not depend on the parser's wording.
std::string summary(const std::vector<std::string>& calls, std::vector<std::string>& errors)
{
    std::string text;
    for (const std::string& call : calls) {
        if (!text.empty())
            text += " | ";
        bool failure = call.starts_with("fail: ");
        text += failure ? "fail" : call;
        if (failure)
            errors.push_back(call);
    }
    return text;
}

class InfoServicesFaultTest : public infotest::InfoTest {
protected:
    InfoServicesFaultTest() { WeatherManager::sharedWeatherManager()._applicationWillEnterForeground(); }

    std::vector<std::string> addresses;
    std::vector<std::string> errors;

    // "item", "no item" (a notice without one) or "nothing" (no notice).
    std::string weather()
    {
        coretest::NoticeRecorder notices(WeatherManager::notificationForAirport("BGO"));
        WeatherManager::updateWeatherForAirport("BGO");
        for (const auto& operation : WeatherManager::sharedWeatherManager().requests())
            addresses.push_back(operation->urlString());
        EXPECT_TRUE(foundation::RunLoop::main().runUntil(
            [] { return WeatherManager::sharedWeatherManager().requests().empty(); }));
        foundation::RunLoop::main().runUntilIdle();
        if (notices.count() == 0)
            return "nothing";
        EXPECT_EQ(notices.count(), 1u);
        return WeatherManager::weatherItemFromNotification(notices.last()) ? "item" : "no item";
    }

    std::string queueTime()
    {
        infotest::QueueRecorder delegate;
        auto request = WaitingTimeRequest::sendRequestWithDelegate(&delegate);
        EXPECT_TRUE(delegate.waitFor());
        foundation::RunLoop::main().runUntilIdle();
        auto sent = addressesOf(*request);
        addresses.insert(addresses.end(), sent.begin(), sent.end());
        return summary(delegate.calls, errors);
    }

    std::string destination()
    {
        infotest::DestinationRecorder delegate;
        auto request = FlightDestinationRequest::requestWithIATACode("BGO", &delegate);
        request->start();
        EXPECT_TRUE(delegate.waitFor());
        foundation::RunLoop::main().runUntilIdle();
        auto sent = addressesOf(*request);
        addresses.insert(addresses.end(), sent.begin(), sent.end());
        return summary(delegate.calls, errors);
    }

    void setFault(const standin::Fault& fault)
    {
        for (const std::string& path : {WeatherPath, DestinationPath, std::string(QueueTimeService::Path)})
            standin.server().faults().set(path, fault);
    }
};

TEST_F(InfoServicesFaultTest, EveryServiceUnderEveryFault)
{
    ASSERT_EQ(weather(), "item");
    struct Case {
        const char* name;
        std::function<void()> shape;
        const char* weather;
        const char* queue;
        const char* destination;
    } cases[] = {
        {"normal", [] {}, "item", "4 min", "dictionary"},
        {"status 500", [&] { setFault({.serverError = true}); }, "nothing", "fail", "fail"},
        {"slow", [&] { setFault({.delayMs = 300}); }, "item", "4 min", "dictionary"},
        {"malformed", [&] { setFault({.truncatedBody = true}); }, "no item", "fail | nil", "fail"},
        {"not JSON", [&] { setFault({.malformedBody = true}); }, "no item", "fail | nil", "fail"},
        {"wrong JSON type",
         [&] {
             agency.setReply(AgencyInfoService::Kind::Weather, "BGO", R"([{"ok":true}])");
             agency.setReply(AgencyInfoService::Kind::Destination, "BGO", R"({"ok":true,"destination":"Bergen"})");
             queue.setReply(R"({"available":"yes","displayString":4})");
         },
         "no item", "nil", "nil"},
        {"refused login", [&] { setFault({.refusedLogin = true}); }, "nothing", "fail", "fail"},
        {"dropped connection", [&] { setFault({.offline = true}); }, "nothing", "fail", "fail"},
        {"no network", [] { foundation::Reachability::setForcedOffline(true); }, "nothing", "fail", "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherItemRef cached = WeatherManager::weatherItemForAirport("BGO");
        ASSERT_TRUE(cached);
        c.shape();
        EXPECT_EQ(weather(), c.weather);
        EXPECT_EQ(queueTime(), c.queue);
        EXPECT_EQ(destination(), c.destination);
        // An answer with an item replaces the cached one; anything else leaves it.
        WeatherItemRef now = WeatherManager::weatherItemForAirport("BGO");
        EXPECT_EQ(now == cached, std::string(c.weather) != "item");

        standin.server().reset();
        foundation::Reachability::setForcedOffline(false);
    }
    errors.insert(errors.end(), addresses.begin(), addresses.end());
    expectNoCredentialLeaked(errors);
}

} // namespace
