// The content of the place details: the hours lines with the telephone line, the call button and
// its address, picture rows sized by their pictures (and remembered when scrolled back), and the
// description shown through the safe web view: nothing of a hostile description runs or loads,
// its web link opens in the browser.

#include "MapPOIDetailsTestSupport.h"

#include "map/MapPOIDetailsImageCellView.h"
#include "map/MapPOIHoursCellView.h"
#include "platform/ui/Application.h"
#include "standin/PictureService.h"
#include "standin/WebPagesService.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

namespace {

using namespace detailstest;
using standin::PictureService;
using standin::WebPagesService;

class MapPOIDetailsViewTest : public DetailsTest {
protected:
    // The screen of the shop place, its details downloaded from the stand-in serving `served`.
    void openShop(nlohmann::json served)
    {
        // The reply has to be in place before the download, and the download done before the
        // screen opens, so that the content is there at once.
        serve({std::move(served)});
        makeManager();
        ASSERT_TRUE(download());
        open(place(ShopPlace));
        ASSERT_FALSE(details().mainView->isHidden());
    }

    std::vector<std::pair<std::string, std::string>> hoursLines()
    {
        auto& table = *details().workingHoursTableView;
        // The table makes its cells during layout. A row without a cell ends the reading, so the
        // caller compares a list that is too short and fails there.
        table.layoutIfNeeded();
        std::vector<std::pair<std::string, std::string>> lines;
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<MapPOIHoursCellView>(table.cellForRowAtIndexPath({0, row}));
            if (!cell)
                return lines;
            lines.emplace_back(cell->firstLabel->text(), cell->secondLabel->text());
        }
        return lines;
    }

    std::size_t pictureRequests(const std::string& key)
    {
        std::size_t count = 0;
        for (const auto& request : standin.server().requestLog().forPath(PictureService::SmallPngPath))
            count += request.param("n") == key;
        return count;
    }

    ui::TableView& pictures() { return *details().imagesTableView; }
    double rowHeight(int row) { return pictures().rectForRowAtIndexPath({0, row}).size.height; }
};

TEST_F(MapPOIDetailsViewTest, HoursLinesEndWithTheTelephoneLineAndTheCallButtonDialsTheDigits)
{
    using Lines = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Lines hours;
        std::string phone;
        const char* dialled; // nullptr: no call button
    };
    const std::vector<Case> cases{
        {{}, "+47 64 81 20 00", "tel://+4764812000"},
        {{{"Mon-Fri", "06:00-22:00"}, {"Sat", "08:00-18:00"}}, "22 33 44 55", "tel://22334455"},
        {{{"Daily", "05:00-23:00"}}, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        openShop(shop(ShopInfo, "Tax Free", "<p>Duty free.</p>", c.phone, c.hours));

        Lines expected;
        for (const auto& [day, time] : c.hours)
            expected.emplace_back(day + ":", time);
        expected.emplace_back("Phone:", c.phone);
        EXPECT_EQ(hoursLines(), expected) << "the telephone line comes last, also without a number";

        auto& view = details();
        EXPECT_EQ(view.phoneAreaView->isHidden(), c.dialled == nullptr);
        if (!c.dialled)
            continue;
        // The list belongs to the shared application and keeps the addresses of earlier cases, so
        // the new entry is counted from here.
        const auto before = ui::Application::shared().openedURLs().size();
        ASSERT_TRUE(driver->tap(*view.phoneButton));
        const auto& opened = ui::Application::shared().openedURLs();
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), c.dialled);
    }
}

TEST_F(MapPOIDetailsViewTest, PictureRowsTakeTheHeightOfTheirPictureAtTheRowWidth)
{
    // The last picture is held back, so its row is seen before its picture came.
    standin.server().faults().set(PictureService::SmallJpegPath, standin::Fault{.delayMs = 3000});
    // Rows 0 to 3 follow the order of these paths: two that give no picture, a 60 x 40 one and the
    // delayed 40 x 30 one.
    openShop(shop(ShopInfo, "Tax Free", "", "", {},
                  {PictureService::MissingPath, PictureService::PagePath, PictureService::SmallPngPath,
                   PictureService::SmallJpegPath}));
    ASSERT_EQ(pictures().numberOfRowsInSection(0), 4);
    // A failed download is also recorded with a size, so three entries mean that all but the
    // delayed row are settled.
    ASSERT_TRUE(waitFor([&] { return details().imageSizes().size() == 3; }));
    EXPECT_DOUBLE_EQ(rowHeight(0), 0) << "a missing picture collapses its row";
    EXPECT_DOUBLE_EQ(rowHeight(1), 0) << "so does a page where a picture should be";
    // The row keeps the picture's proportions: 320 x 40 / 60 is about 213.33.
    EXPECT_NEAR(rowHeight(2), 320.0 * 40 / 60, 0.01) << "60 x 40 at 320";
    EXPECT_DOUBLE_EQ(rowHeight(3), 160) << "before its picture came";
    auto last = std::dynamic_pointer_cast<MapPOIDetailsImageCellView>(pictures().cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->bounds().size.width, 320) << "as wide as its table";
    EXPECT_TRUE(last->activityIndicator->isAnimating());

    // The default wait of ten seconds covers the three-second delay. The cell found before is
    // kept, so its own spinner is seen to stop.
    ASSERT_TRUE(waitFor([&] { return details().imageSizes().size() == 4; }));
    EXPECT_NEAR(rowHeight(3), 320.0 * 30 / 40, 0.01) << "40 x 30 at 320";
    EXPECT_FALSE(last->activityIndicator->isAnimating());
    EXPECT_EQ(details().images().size(), 2u) << "only pictures are remembered";

    // A 600 x 300 picture at 320 points.
    auto wide = ui::Image::drawn({600, 300}, 1, [](ui::GraphicsContext&) {});
    EXPECT_FLOAT_EQ(last->heightAdjustedWithImage(*wide), 160);
}

TEST_F(MapPOIDetailsViewTest, APictureScrolledBackIntoViewShowsAtOnceWithoutANewDownload)
{
    std::vector<std::string> paths;
    // A parameter of its own gives each row a separate address and lets the log count each
    // picture's requests.
    for (int n = 1; n <= 4; ++n)
        paths.push_back(std::string(PictureService::SmallPngPath) + "?n=" + std::to_string(n));
    openShop(shop(ShopInfo, "Tax Free", "", "", {}, paths));
    auto& table = pictures();
    auto scrollTo = [&](double y) {
        table.setContentOffset({0, y});
        // Laying out here brings the cells up to date without running the loop, which the check
        // after scrolling back depends on.
        table.layoutIfNeeded();
    };
    auto shown = [&](int row) {
        auto cell = std::dynamic_pointer_cast<MapPOIDetailsImageCellView>(table.cellForRowAtIndexPath({0, row}));
        return cell && cell->image() != nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return shown(0) && shown(1); }));
    // The largest offset, with the last row at the lower edge. The first two pictures are waited
    // for before it, because a row goes from 160 to 213.33 points when its picture comes, and the
    // content height changes with it.
    scrollTo(table.contentSize().height - table.bounds().size.height);
    ASSERT_FALSE(table.cellForRowAtIndexPath({0, 0})) << "the first row left the view";
    ASSERT_TRUE(waitFor([&] { return shown(2) && shown(3); }));

    scrollTo(0);
    EXPECT_TRUE(shown(0) && shown(1)) << "from memory, before the loop ran";
    // Gives a second download the chance to reach the log before the requests are counted.
    ASSERT_TRUE(testsupport::waitUntilIdle());
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(pictureRequests(std::to_string(n)), 1u) << n;
}

TEST_F(MapPOIDetailsViewTest, AHostileDescriptionRunsAndLoadsNothingAndItsWebLinkOpensInTheBrowser)
{
    const std::string here = url("");
    // The same server under another host name: a load that slipped through would still appear in
    // its request log.
    const std::string foreign = "http://localhost:" + std::to_string(standin.server().port());
    const std::string listedPicture = here + PictureService::SmallPngPath + "?n=listed";
    const std::string link = here + WebPagesService::FirstPath;
    // Each loading element points to a path or parameter of its own, so the log tells which of
    // them loaded. Of the three anchors only the first has a web address; the other two must not
    // survive as links.
    const std::string description =
        "<p>Open <b>every</b> day.</p>"
        "<script>document.title = 'ran'; new Image().src = '" + here + WebPagesService::SecondPath + "';</script>"
        "<script src=\"" + here + WebPagesService::ActivePath + "\"></script>"
        "<iframe src=\"" + here + WebPagesService::LongPath + "\"></iframe>"
        "<img src=\"" + foreign + PictureService::SmallJpegPath + "\">"
        "<img src=\"" + listedPicture + "\">"
        "<p><a href=\"" + link + "\">Our site</a> <a href=\"javascript:alert(1)\">run</a> "
        "<a href=\"file:///etc/passwd\">file</a></p>";
    openShop(shop(ShopInfo, "Tax <b>&</b> \"Free\"", description, ""));
    auto& web = *details().webView;

    const std::string text = web.pageText();
    EXPECT_NE(text.find("Tax <b>&</b> \"Free\""), std::string::npos) << "the name shows as text: " << text;
    EXPECT_NE(text.find("Open every day."), std::string::npos) << text;
    // The script would write this word, so the name and description must not contain these three
    // letters in a row themselves.
    EXPECT_EQ(text.find("ran"), std::string::npos) << text;

    // Waited for first: once this picture has been fetched, the page has got as far as loading
    // pictures, so the zero counts below do not come from a page still to start.
    ASSERT_TRUE(waitFor([&] { return pictureRequests("listed") == 1; })) << "a picture from the listed host loads";
    EXPECT_EQ(requests(PictureService::SmallJpegPath), 0u) << "a picture from another host does not";
    for (const char* path : {WebPagesService::SecondPath, WebPagesService::ActivePath, WebPagesService::LongPath})
        EXPECT_EQ(requests(path), 0u) << path;

    ASSERT_EQ(web.linkURLs(), std::vector<std::string>{link}) << "only the web link is a link";
    const auto before = ui::Application::shared().openedURLs().size();
    web.activateLink(0);
    ASSERT_TRUE(testsupport::waitUntilIdle());
    const auto& opened = ui::Application::shared().openedURLs();
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), link);
    EXPECT_EQ(requests(WebPagesService::FirstPath), 0u) << "the page is not loaded in the screen";
    EXPECT_EQ(web.pageText(), text) << "the description stays";
    EXPECT_GT(web.frame().size.height, 50) << "as tall as its text";
    // The scroll range ends at the web view's lower edge; a smaller one would cut off the end of a
    // long description.
    EXPECT_DOUBLE_EQ(details().scrollView->contentSize().height, web.frame().maxY());
}

} // namespace
