// The callout's content: the name in title case (else the subcategory's), the category line in
// capitals, the info button only for a place with details, and its width from the wider label,
// never under 160 points.

#include "map/MapPOICalloutView.h"

#include "map/MapDataManager.h"
#include "map/MapPOICalloutViewDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TextMeasure.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

#include <atomic>

using foundation::Dictionary;
using foundation::Value;

namespace {

// Two tests: one runs the text helpers by themselves, the other loads whole callouts with places
// that have passed through the store. The fixture's import() hands features and code lists to the
// store and runs the main loop until the store reports back, so that findPoiWithID() has places to
// return. Each case then loads a fresh view, and the expected width is worked out from the view's
// own font, label positions and info view width, not from fixed numbers.
TEST(MapPOICalloutViewText, TitleCaseAndCapitals)
{
    struct Case {
        const char* text;
        const char* title;
        const char* capitals;
    };
    for (const Case& c : {Case{"gate c7", "Gate C7", "GATE C7"}, Case{"TAX FREE shop", "Tax Free Shop", "TAX FREE SHOP"},
                          Case{"øl og mat / sone a", "Øl Og Mat / Sone A", "ØL OG MAT / SONE A"},
                          Case{"", "", ""}}) {
        EXPECT_EQ(MapPOICalloutView::capitalizedString(c.text), c.title) << c.text;
        EXPECT_EQ(MapPOICalloutView::uppercaseString(c.text), c.capitals) << c.text;
    }
}

// Keeps the ids in click order, so one comparison with a one-element vector checks both the id and
// that the delegate was called exactly once.
class InfoClicks : public MapPOICalloutViewDelegate {
public:
    void poiCallout(MapPOICalloutView&, std::int64_t didClickInfoButtonWithID) override
    {
        ids.push_back(didClickInfoButtonWithID);
    }
    std::vector<std::int64_t> ids;
};

class MapPOICalloutViewTest : public ::testing::Test {
protected:
    MapPOICalloutViewTest()
        : store(dir.path() / "MapDatabase.sqlite", "ENGELSK")
    {
    }

    // Imports the places into the departure area with subcategories 40 "cafe" and 41 (no name) and
    // zones 5 "pier a" and 6 (no name).
    void import(std::vector<Dictionary> places)
    {
        std::vector<map::FeatureRef> features;
        for (auto& attributes : places)
            features.push_back(std::make_shared<const map::Feature>(Value(std::move(attributes)), map::Point{2108, 12930}));
        // Builds a list of two codes of which only the first has a name: coded(40, "cafe") gives
        // 40 "cafe" and a nameless 41.
        auto coded = [](int code, const char* name) {
            return Value(foundation::Array{Value(Dictionary{{"code", code}, {"name", name}}),
                                           Value(Dictionary{{"code", code + 1}})});
        };
        std::atomic<bool> done = false;
        store.parseDataForArea(0, Value(foundation::Array{}), coded(40, "cafe"), coded(5, "pier a"), features,
                               [&](int) { done = true; });
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return done.load(); }, 10));
    }

    // Declared before the store, whose database path is taken from it in the constructor.
    testsupport::TempAppDir dir;
    MapDataManager store;
};

TEST_F(MapPOICalloutViewTest, ShowsThePlaceAndSizesItself)
{
    const std::string longName = "the very long name of a shop that sells everything under the sun";
    import({
        Dictionary{{"POIID", 1}, {"NAVN_ENGELSK", "coffee BAR"}, {"SUB_KATEGORI_ENGELSK", 40}, {"OMRADE_ENGELSK", 5}},
        Dictionary{{"POIID", 2}, {"SUB_KATEGORI_ENGELSK", 40}, {"INFOID_ENGELSK", 77}},
        Dictionary{{"POIID", 3}, {"NAVN_ENGELSK", longName}, {"SUB_KATEGORI_ENGELSK", 40}, {"INFOID_ENGELSK", "78"}},
        Dictionary{{"POIID", 4}, {"SUB_KATEGORI_ENGELSK", 41}, {"OMRADE_ENGELSK", 6}},
    });
    // A null title stands for the long name, put in title case when the case runs.
    struct Case {
        std::int64_t id;
        const char* title;
        const char* category;
        bool info;
    };
    // Place 1 joins subcategory and zone with a slash; place 2 has no zone and so gets no slash.
    // Place 4 has codes but no names behind them, which leaves both labels empty.
    const std::vector<Case> cases{
        {1, "Coffee Bar", "CAFE / PIER A", false},
        {2, "Cafe", "CAFE", true}, // no name: the subcategory's
        {3, nullptr, "CAFE", true},
        {4, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto place = store.findPoiWithID(c.id, 0);
        ASSERT_TRUE(place);
        auto view = MapPOICalloutView::loadFromNib();
        ASSERT_TRUE(view && view->titleLabel && view->categoryLabel && view->infoView && view->infoButton);
        InfoClicks clicks;
        view->setDelegate(&clicks);
        view->loadWithPOIItem(*place);

        const std::string title = c.title ? c.title : MapPOICalloutView::capitalizedString(longName);
        EXPECT_EQ(view->titleLabel->text(), title);
        EXPECT_EQ(view->categoryLabel->text(), c.category);
        EXPECT_EQ(view->isInfoExist(), c.info);
        EXPECT_EQ(!view->infoView->isHidden(), c.info);

        const double info = view->infoView->frame().size.width;
        // The info view's width is taken off even for a place without details, so the title's
        // limit is the same in both cases.
        const double room = 320 - info - 40;
        const double titleWidth = std::min(ui::TextMeasure::lineWidth(title, view->titleLabel->font()), room);
        EXPECT_NEAR(view->titleLabel->frame().size.width, titleWidth, 0.01);
        const double wider = std::max(titleWidth, view->categoryLabel->frame().size.width);
        // The left margin counts twice, once for each side. With a margin of 10, a label of 100
        // and an info view of 44 the sum is 164; without details it is 120, and the minimum of 160
        // applies.
        const double expected = std::max(160.0, 2 * view->titleLabel->frame().origin.x + wider + (c.info ? info : 0));
        EXPECT_NEAR(view->frame().size.width, expected, 0.01);
        EXPECT_NEAR(view->infoView->frame().maxX(), view->frame().size.width, 0.01) << "at the right edge";

        // Sent for places without details too: the button reports the place's id even while its
        // view is hidden.
        view->infoButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        EXPECT_EQ(clicks.ids, std::vector<std::int64_t>{c.id}) << "the place's id, not its details id";
    }
    EXPECT_NEAR(MapPOICalloutView::loadFromNib()->frame().size.width, 160, 0.01);
}

} // namespace
