// The customs allowances: the file read once (also from two threads at once), missing or broken
// files, the three slots filled from the right (never more than three), the rightmost slot's
// width and the two-bottle shift, subtitles, row heights, the tablet row, the phone screen with and
// without its duty-free button, and a picture of the screen.

#include "shopping/DutyFreeStoresViewController.h"
#include "shopping/QuotasTableViewCell.h"
#include "shopping/QuotasTableViewDataSource.h"
#include "shopping/QuotasViewController.h"
#include "shopping/iPadQuotasTableViewCell.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/LabelFit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using foundation::Dictionary;
using foundation::Value;

namespace {

// Follows the customs allowances from their JSON file through the phone and tablet rows to the
// finished screen. The small builders make allowances in the shape of that file, rows are filled
// with setQuotasItem(), and slots() reads back what the three slots show. The list from
// quotasItems() is loaded once and shared by the whole process, so the test that points the
// resources elsewhere must reset it before and after. Language and fonts are pinned because texts
// and measured widths are compared.
Value alternative(std::string title, std::string image = "quota_wine")
{
    return Dictionary{{"title", std::move(title)}, {"image", std::move(image)}};
}

// The alternativeItems key is there even when the array is empty, and there is no subtitle, so the
// row shows its title in the single-line label.
Value allowance(foundation::Array alternatives, std::string title = "Wine")
{
    return Dictionary{{"title", std::move(title)}, {"alternativeItems", std::move(alternatives)}};
}

// The captions of the three slots, "-" for a hidden slot.
std::vector<std::string> slots(const QuotasTableViewCell& cell)
{
    std::vector<std::string> out;
    for (auto& slot : cell.quotasAlternativeViews)
        out.push_back(slot->isHidden() ? "-" : slot->alternativeItemTitle->text());
    return out;
}

// Pins the language and the fonts before a test body builds its views. The language is set for the
// whole process, so the destructor takes the English setting back for the tests that follow.
class QuotasTest : public ::testing::Test {
protected:
    QuotasTest()
    {
        foundation::RunLoop::main();
        foundation::setCurrentLanguageForTesting("en");
        uitest::pinFonts();
    }
    ~QuotasTest() override { foundation::setCurrentLanguageForTesting(""); }

    // The 320 is the width from which the expected slot positions are worked out, and 90 is the
    // phone's row height for an allowance with alternatives.
    std::shared_ptr<QuotasTableViewCell> phoneCell()
    {
        auto cell = QuotasTableViewCell::quotasTableViewCell();
        cell->setFrame({0, 0, 320, 90});
        return cell;
    }

    testsupport::TempAppDir dir;
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
};

} // namespace

TEST_F(QuotasTest, AlternativesFillTheRightmostSlotsAndNeverMoreThanThree)
{
    struct Case { foundation::Array alternatives; std::vector<std::string> shown; };
    // The order of the file is kept from left to right: two alternatives leave the first slot
    // hidden and stand as a, b in the second and third. With four, the last one is dropped.
    const std::vector<Case> cases{
        {{}, {"-", "-", "-"}},
        {{alternative("a")}, {"-", "-", "a"}},
        {{alternative("a"), alternative("b")}, {"-", "a", "b"}},
        {{alternative("a"), alternative("b"), alternative("c")}, {"a", "b", "c"}},
        {{alternative("a"), alternative("b"), alternative("c"), alternative("d")}, {"a", "b", "c"}},
    };
    // One cell takes all the rows in turn, as a reused table row would, so leftovers of an earlier
    // allowance would show up.
    auto cell = phoneCell();
    for (const auto& c : cases) {
        cell->setQuotasItem(allowance(c.alternatives));
        EXPECT_EQ(slots(*cell), c.shown) << c.alternatives.size() << " alternatives";
        EXPECT_EQ(cell->quotasItemTitlLabel->text(), "Wine");
        EXPECT_TRUE(cell->textQuotasItemTitlLabel->isHidden());
        // A picture is expected exactly in the slots that are shown, which also proves that a
        // hidden slot holds none.
        for (auto& slot : cell->quotasAlternativeViews)
            EXPECT_EQ(slot->alternativeItemImageView->image() != nullptr, !slot->isHidden());
    }
    // Fewer alternatives after more leave no caption or picture behind.
    cell->setQuotasItem(allowance({alternative("z", "no-such-picture")}));
    // The first slot showed "a" from the four alternatives just before, so an empty caption proves
    // that it was cleared and not just hidden.
    EXPECT_EQ(cell->quotasAlternativeViews[0]->alternativeItemTitle->text(), "");
    // The same slot held a wine picture a moment ago. An unknown picture name has to remove it, or
    // the old picture would stand beside the new caption.
    EXPECT_FALSE(cell->quotasAlternativeViews[2]->alternativeItemImageView->image()) << "a missing picture shows none";
}

TEST_F(QuotasTest, TheRightmostSlotWidensForOneLongCaptionAndMovesForTwoBottles)
{
    // Forty characters is the longest caption that still fits the normal width of 70; one more
    // widens the slot to 110.
    const std::string forty(40, 'x');
    // 40 characters in 41 bytes: still 40.
    const std::string fortyWithLetter = std::string(39, 'x') + "\u00f8";
    struct Case { const char* name; Value item; double width; double x; };
    // The slot keeps 10 from the right edge and moves a further 20 for the two-bottle picture: 320
    // - 110 - 10 - 20 puts the long one at 180. Widening needs a single alternative, so two long
    // captions stay at 70.
    const std::vector<Case> cases{
        {"40 characters", allowance({alternative(forty)}), 70, 320 - 70 - 10},
        {"41 characters", allowance({alternative(forty + "x")}), 110, 320 - 110 - 10},
        {"40 characters, one not ASCII", allowance({alternative(fortyWithLetter)}), 70, 320 - 70 - 10},
        {"two, both long", allowance({alternative(forty + "x"), alternative(forty + "x")}), 70, 320 - 70 - 10},
        {"two bottles", allowance({alternative("2 x 1 l", "twoBottlesPacks")}), 70, 320 - 70 - 10 - 20},
        {"two bottles, long", allowance({alternative(forty + "x", "twoBottlesPacks")}), 110, 320 - 110 - 10 - 20},
        {"none", allowance({}), 70, 320 - 70 - 10},
    };
    for (const auto& c : cases) {
        // A new cell for each row, so that a width or shift from the row before cannot carry over.
        auto cell = phoneCell();
        cell->setQuotasItem(c.item);
        cell->layoutIfNeeded();
        auto frame = cell->quotasAlternativeViews[2]->frame();
        EXPECT_EQ(frame.width(), c.width) << c.name;
        EXPECT_EQ(frame.x(), c.x) << c.name;
    }
}

TEST_F(QuotasTest, ASubtitleUsesTheTwoLineLabelsAndTheSameAllowanceChangesNothing)
{
    auto cell = phoneCell();
    // There is no alternativeItems key at all. The subtitle alone moves the title from the single
    // label to the pair of text labels.
    Value item = Dictionary{{"title", "Goods"}, {"subtitle", "Worth up to 6000"}};
    cell->setQuotasItem(item);
    EXPECT_EQ(cell->quotasItemTitlLabel->text(), "");
    EXPECT_FALSE(cell->textQuotasItemTitlLabel->isHidden());
    EXPECT_FALSE(cell->textQuotasItemSubtitlLabel->isHidden());
    EXPECT_EQ(cell->textQuotasItemTitlLabel->text(), "Goods");
    EXPECT_EQ(cell->textQuotasItemSubtitlLabel->text(), "Worth up to 6000");

    // A marker the cell would overwrite if it filled its labels again. It survives, so setting the
    // allowance the cell already has does no work.
    cell->textQuotasItemSubtitlLabel->setText("touched");
    cell->setQuotasItem(item);
    EXPECT_EQ(cell->textQuotasItemSubtitlLabel->text(), "touched");

    // Going back to an allowance without a subtitle must undo both changes: the single title is
    // filled and the subtitle label hidden.
    cell->setQuotasItem(allowance({}));
    EXPECT_EQ(cell->quotasItemTitlLabel->text(), "Wine");
    EXPECT_TRUE(cell->textQuotasItemSubtitlLabel->isHidden());
}

TEST_F(QuotasTest, RowHeightsOnThePhone)
{
    // Three ways of having no alternatives give 110: no key, an empty array, and a value that is
    // not an array. A real alternative brings the height to 90.
    EXPECT_EQ(QuotasViewController::rowHeightForItem(Dictionary{{"title", "a"}}), 110);
    EXPECT_EQ(QuotasViewController::rowHeightForItem(allowance({})), 110);
    EXPECT_EQ(QuotasViewController::rowHeightForItem(Dictionary{{"title", "a"}, {"alternativeItems", "text"}}), 110);
    EXPECT_EQ(QuotasViewController::rowHeightForItem(allowance({alternative("a")})), 90);
}

TEST_F(QuotasTest, TheTabletRowShowsCaptionsOnOneLineAndPicturesLarger)
{
    auto cell = iPadQuotasTableViewCell::quotasTableViewCell();
    ASSERT_TRUE(cell);
    // Taken before the allowance is set, to compare with the frame after the layout. The last
    // caption has 45 characters, which would widen the slot on the phone.
    const auto before = cell->quotasAlternativeViews[2]->frame();
    // The line breaks in the first caption become spaces, so it reads "250 g other tobacco".
    cell->setQuotasItem(allowance({alternative("250 g\nother\ntobacco", "quota_tobacco"), alternative(std::string(45, 'x'))}));
    cell->layoutIfNeeded();
    EXPECT_EQ(slots(*cell), (std::vector<std::string>{"-", "250 g other tobacco", std::string(45, 'x')}));
    auto picture = ui::Image::imageNamed("quota_tobacco");
    ASSERT_TRUE(picture);
    auto shown = cell->quotasAlternativeViews[1]->alternativeItemImageView->image();
    ASSERT_TRUE(shown);
    // The tablet shows the picture at one and a half times its own size, the same factor in both
    // directions so that its shape is kept.
    EXPECT_EQ(shown->size().width, picture->size().width * 1.5);
    EXPECT_EQ(shown->size().height, picture->size().height * 1.5);
    EXPECT_EQ(cell->quotasAlternativeViews[2]->frame(), before) << "the tablet keeps its interface file's slot";

    // The tablet table: every allowance in a tablet row at the tablet height.
    QuotasTableViewDataSource source;
    ui::TableView table({0, 0, 540, 600});
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.layoutIfNeeded();
    // The tablet table shows the same shared list as the phone screen, so its row count is checked
    // against that list.
    ASSERT_EQ(table.numberOfRowsInSection(0), int(QuotasViewController::quotasItems().size()));
    EXPECT_TRUE(std::dynamic_pointer_cast<iPadQuotasTableViewCell>(table.cellForRowAtIndexPath({0, 0})));
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}).height(), QuotasTableViewDataSource::RowHeight);
}

TEST_F(QuotasTest, TabletRowsShowTheirWholeTextsClearOfThePicturesInBothLanguages)
{
    auto& bundle = foundation::Bundle::main();
    // Both files are read directly, because the shared list holds the allowances of a single file.
    for (const char* file : {"quotas.json", "en.lproj/quotas.json"}) {
        const foundation::Array allowances = QuotasViewController::readQuotasFile(bundle.resourcePath(file));
        ASSERT_FALSE(allowances.empty()) << file;
        for (const Value& item : allowances) {
            SCOPED_TRACE(std::string(file) + ": " + item["title"].stringValue());
            auto cell = iPadQuotasTableViewCell::quotasTableViewCell();
            cell->setQuotasItem(item);
            cell->layoutIfNeeded();
            // Starts at the right edge of the cell and moves left to the first shown slot. A row
            // without alternatives may therefore use the whole width for its texts.
            double firstSlot = cell->bounds().maxX();
            for (const auto& slot : cell->quotasAlternativeViews) {
                if (slot->isHidden())
                    continue;
                firstSlot = std::min(firstSlot, slot->frame().minX());
                slot->layoutIfNeeded();
                // An empty result means that nothing of the caption is cut off.
                EXPECT_EQ(testsupport::labelCut(*slot->alternativeItemTitle), "");
            }
            for (const ui::Label* title : {cell->quotasItemTitlLabel.get(), cell->textQuotasItemTitlLabel.get(),
                                           cell->textQuotasItemSubtitlLabel.get()}) {
                // A row fills either the single title or the pair with the subtitle, so the labels
                // it does not use are passed over.
                if (title->isHidden() || title->text().empty())
                    continue;
                EXPECT_EQ(testsupport::labelCut(*title), "");
                // The title and subtitle must end at or before the leftmost shown slot, or they
                // would run under its picture.
                EXPECT_LE(title->frame().maxX(), firstSlot) << title->text();
            }
        }
    }
}

TEST_F(QuotasTest, AMissingOrBrokenFileGivesNoAllowances)
{
    auto write = [&](const char* name, const char* text) {
        auto path = dir.path() / name;
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before its path is handed on.
        std::ofstream(path) << text;
        return path;
    };
    struct Case { const char* name; std::optional<std::filesystem::path> path; std::size_t count; };
    // Building the table writes the files, so they exist before the loop reads them. The object is
    // valid JSON and still gives nothing, because the file must hold an array at the top.
    const std::vector<Case> cases{
        {"no path", std::nullopt, 0},
        {"no file", dir.path() / "absent.json", 0},
        {"not JSON", write("broken.json", "[{\"title\": "), 0},
        {"an object", write("object.json", "{\"title\": \"a\"}"), 0},
        {"two allowances", write("two.json", "[{\"title\": \"a\"}, {\"title\": \"b\"}]"), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotasViewController::readQuotasFile(c.path).size(), c.count) << c.name;
}

TEST_F(QuotasTest, TwoThreadsAskingAtOnceShareOneLoad)
{
    // A long file that is no JSON: the second thread asks while the first still reads it, and each
    // load logs the parse error once.
    const auto bundle = dir.path() / "bundle";
    std::filesystem::create_directories(bundle);
    {
        std::ofstream file(bundle / "quotas.json");
        file << '[';
        // Every entry ends in a comma and the array is never closed, so the parse fails only at
        // the very end. At 81 bytes an entry the file is about 8 MB, which keeps the first thread
        // busy.
        for (int i = 0; i < 100000; ++i)
            file << R"({"title": "Wine", "alternativeItems": [{"title": "4 l", "image": "quota_wine"}]},)";
    }
    const char* ownResources = std::getenv("QXA_RESOURCES");
    // Copied into a string before setenv() runs, since that call may invalidate the pointer from
    // getenv(). The optional keeps "not set" apart from "set to nothing".
    const std::optional<std::string> own = ownResources ? std::optional<std::string>(ownResources) : std::nullopt;
    setenv("QXA_RESOURCES", bundle.c_str(), 1);
    // Drops a list that an earlier test may have loaded; otherwise no thread would read the long
    // file.
    QuotasViewController::resetQuotasItemsForTesting();
    {
        testsupport::LogCapture log;
        const foundation::Array* seen[2] = {};
        // Neither thread goes on until both have arrived, so the two calls start as close together
        // as possible.
        std::latch start(2);
        auto ask = [&](int thread) {
            start.arrive_and_wait();
            // Keeps the address, not a copy, so that the check can tell one shared list from two
            // equal ones. Each thread writes its own element, so the array needs no lock.
            seen[thread] = &QuotasViewController::quotasItems();
        };
        std::thread first(ask, 0);
        std::thread second(ask, 1);
        first.join();
        second.join();
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_TRUE(seen[0]->empty());
        EXPECT_EQ(log.all().size(), 1u) << "one load for both threads";
    }
    // Puts the variable back or removes it, then drops the empty list. The checks above use
    // EXPECT, which does not leave the test early, so this is reached even when one of them fails.
    own ? setenv("QXA_RESOURCES", own->c_str(), 1) : unsetenv("QXA_RESOURCES");
    QuotasViewController::resetQuotasItemsForTesting();

    const foundation::Array& items = QuotasViewController::quotasItems();
    // A second call gives the same object, so references to the list can be kept until it is
    // reset.
    EXPECT_EQ(&items, &QuotasViewController::quotasItems());
    ASSERT_FALSE(items.empty()) << "the bundle's allowances";
    for (auto& item : items) {
        EXPECT_TRUE(item["title"].string()) << "every allowance has a title";
        // Alternatives are optional, but a picture named by one must be found, or its slot would
        // show a caption alone.
        if (auto* alternatives = item["alternativeItems"].array()) {
            for (auto& alt : *alternatives)
                EXPECT_TRUE(ui::Image::imageNamed(alt["image"].stringValue())) << alt["image"].stringValue();
        }
    }
}

TEST_F(QuotasTest, TheScreenWithAndWithoutItsDutyFreeButton)
{
    testsupport::ScreenHarness harness;
    auto& driver = harness.driver;
    // A plain screen underneath, so that the allowances can be presented over it and closed again.
    auto host = std::make_shared<ui::ViewController>();
    harness.show(host, testsupport::ScreenHarness::Wait::None);

    for (bool button : {false, true}) {
        auto quotas = std::make_shared<QuotasViewController>();
        quotas->setShowDutyFreeButton(button); // before the view exists
        host->presentViewController(quotas, false);
        driver.runUntilIdle();
        EXPECT_EQ(quotas->mTitle->text(), button ? "Duty-free allowances" : "Customs allowances");
        // The button is shown by making its view the table's footer, so the footer is that view
        // exactly when the button is on.
        EXPECT_EQ(quotas->tableView->tableFooterView() == quotas->buttonView.get(), button);
        EXPECT_EQ(quotas->tableView->numberOfRowsInSection(0), int(QuotasViewController::quotasItems().size()));
        EXPECT_EQ(quotas->dutyFreeButton->titleForState(ui::ControlStateNormal), "Duty Free");
        // Switched over and back on a loaded screen, which leaves the chosen state for the steps
        // that follow.
        quotas->setShowDutyFreeButton(!button); // applied at once once loaded
        EXPECT_EQ(quotas->tableView->tableFooterView() == quotas->buttonView.get(), !button);
        quotas->setShowDutyFreeButton(button);
        if (button) {
            quotas->dutyFreeClick();
            driver.runUntilIdle();
            auto* navigation = dynamic_cast<ui::NavigationController*>(quotas->presentedViewController());
            ASSERT_TRUE(navigation);
            EXPECT_TRUE(dynamic_cast<DutyFreeStoresViewController*>(navigation->viewControllers().front().get()));
            // The shops have to go first, so that closeClick() below closes the allowances with
            // nothing presented over them.
            quotas->dismissViewController(false);
            driver.runUntilIdle();
        }
        quotas->closeClick();
        driver.runUntilIdle();
        // Closing may take some time on the driver's clock: up to 20 steps of 0.1, two seconds at
        // most, and the loop stops as soon as the host is free.
        for (int i = 0; i < 20 && host->presentedViewController(); ++i)
            driver.advance(0.1);
        EXPECT_FALSE(host->presentedViewController());
    }
}

TEST_F(QuotasTest, PictureOfTheScreenFromTheShops)
{
    testsupport::ScreenHarness harness;
    auto quotas = std::make_shared<QuotasViewController>();
    quotas->setShowDutyFreeButton(true);
    harness.show(quotas);
    // Compares the whole window, so a change in the bundle's allowances or their pictures changes
    // this result as well.
    EXPECT_TRUE(testsupport::matchesReference(*harness.window, testsupport::referencePicture("shopping", "quotas")));
}
