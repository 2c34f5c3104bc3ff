#pragma once
// What the phone page and tablet panel tests share: a stand-in, a store in a temporary folder, the
// manual clock, shops written into the store as a shop-list reply would write them, and waiting
// until a page's pictures and description are in.

#include "core/ImageLoaderManager.h"
#include "core/StorageManager.h"
#include "platform/foundation/MarkupEscape.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/web/WebView.h"
#include "shopping/ShopRequest.h"
#include "standin/PictureService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Each test names only the fields of a shop it needs; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace shopdetailtest {

// One shop of the list as the feed writes it; picture paths are relative to the web site.
struct ShopSpec {
    int id = 0;
    std::string type = "Butikk";
    std::string name;
    std::string descr;
    std::string phone;
    std::string logo;
    std::string map;
    std::vector<std::pair<std::string, std::string>> hours;
    std::vector<std::string> products;
};

inline std::string element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + foundation::escapeMarkup(text) + "</" + name + ">";
}

inline std::string shopListOf(const std::vector<ShopSpec>& shops)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><shoplist>";
    for (const ShopSpec& s : shops) {
        body += "<shop>" + element("id", std::to_string(s.id)) + element("type", s.type) +
                element("location", "Utland") + element("name", s.name) + element("description", s.descr) +
                element("category", "Diverse") + element("phone", s.phone) + element("logo", s.logo);
        if (!s.map.empty())
            body += "<locationimage>" + element("small", s.map) + "</locationimage>";
        body += "<openinghours>";
        for (const auto& [day, time] : s.hours)
            body += "<openinghour>" + element("day", day) + element("time", time) + "</openinghour>";
        body += "</openinghours><products>";
        for (const std::string& image : s.products)
            body += "<product>" + element("productname", "Vare") + element("productimage", image) + "</product>";
        body += "</products></shop>";
    }
    return body + "</shoplist>";
}

// A picture of the stand-in, made distinct by a query.
inline std::string picture(const char* path, const std::string& key)
{
    return std::string(path) + "?n=" + key;
}

class ShopDetailTest : public ::testing::Test {
protected:
    ShopDetailTest()
    {
        uitest::pinFonts();
        foundation::RunLoop::main();
    }

    static void store(const std::vector<ShopSpec>& shops)
    {
        ASSERT_TRUE(ShopRequest::storeReply(shopListOf(shops), true, ShopRequest::entriesXPath(true)));
    }

    // Every picture of the manager and the description have ended their loads.
    static bool waitForContent(const ImageLoaderManager& manager, const web::WebView& description)
    {
        return foundation::RunLoop::main().runUntil([&] {
            for (const auto& image : manager.images())
                if (image && !image->isLoaded())
                    return false;
            return !description.isLoading();
        });
    }

    // The usage events logged so far, as (event, parameters).
    static std::vector<nlohmann::json> events()
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(services::Analytics::logFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    std::size_t requestsFor(const char* path) { return standin.server().requestLog().forPath(path).size(); }

    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
};

} // namespace shopdetailtest
