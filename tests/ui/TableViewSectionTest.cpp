/*
 * Checks how a table view applies inserts, deletes and reloads of whole sections. A test edits the
 * titles and rows of the fixture's data object first and then tells the table, which holds the
 * announced change against the new counts. Animations run on a manual clock, so a leaving cell
 * moves and goes only when the test advances it. With 22 pt headers and 44 pt rows the data used
 * here fits into the 440 pt table, so the visible cells stand for all rows.
 */
#include "platform/testing/TestDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Titled sections of text rows; cells come from the reuse pool under "Row".
struct Sections : TableViewDataSource, TableViewDelegate {
    // Runs parallel to rows: the title lookup has no bounds check, so there must be at least one
    // title per section.
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;

    int numberOfSectionsInTableView(TableView&) override { return int(rows.size()); }
    int numberOfRowsInSection(TableView&, int s) override { return int(rows[std::size_t(s)].size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell)
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
        // Set on new and reused cells alike, since a cell from the pool still carries the text of
        // its former row.
        cell->textLabel()->setText(rows[std::size_t(ip.section)][std::size_t(ip.row)]);
        return cell;
    }
    std::string titleForHeaderInSection(TableView&, int s) override { return titles[std::size_t(s)]; }
};

struct TableViewSectionTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<TableView> table = window->addSubview(std::make_shared<TableView>(Rect{0, 0, 320, 440}));
    TestDriver driver{window};
    Sections data;

    void SetUp() override
    {
        window->makeKeyAndVisible();
        data.titles = {"Departure", "Arrival"};
        data.rows = {{"d0", "d1"}, {"a0", "a1", "a2"}};
        table->setDataSource(&data);
        table->setDelegate(&data);
        table->reloadData();
        table->layoutIfNeeded();
    }

    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (auto& cell : table->visibleCells())
            out.push_back(cell->textLabel()->text());
        return out;
    }
    // Finds the header through its label and gives the header's y in the table. The result is -1
    // when the label is missing or its header hangs in no view; the positions expected here are 0
    // or more, so the two can't be confused.
    double headerY(const std::string& title)
    {
        table->layoutIfNeeded();
        auto* label = driver.findView(title);
        return label && label->superview() && label->superview()->superview() ? label->superview()->frame().y() : -1;
    }
};

} // namespace

TEST_F(TableViewSectionTest, DeletingASectionSlidesItsRowsLeftAndMovesTheNextOneUp)
{
    auto leaving = table->cellForRowAtIndexPath({0, 1});
    auto staying = table->cellForRowAtIndexPath({1, 0});
    // The data has to change before the table is told: two sections less the deleted one must
    // equal the one section left.
    data.titles.erase(data.titles.begin());
    data.rows.erase(data.rows.begin());
    table->deleteSections({0}, TableViewRowAnimation::Left);

    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), staying) << "the arrival cells stay and move";
    EXPECT_EQ(leaving->superview(), table.get()) << "slides out before it goes";
    clock.advance(TableView::rowAnimationDuration / 2);
    EXPECT_LT(leaving->frame().x(), 0) << "sliding left";
    clock.advance(TableView::rowAnimationDuration);
    EXPECT_EQ(leaving->superview(), nullptr);
    // One 22 pt header is all that remains above it. Before the deletion it stood at 22 + 2 * 44 +
    // 22 = 132.
    EXPECT_EQ(staying->frame().y(), 22);
    EXPECT_EQ(headerY("Arrival"), 0);
    EXPECT_EQ(driver.findView("Departure"), nullptr);
}

TEST_F(TableViewSectionTest, InsertsAndReloadsSectionsInOneUpdate)
{
    auto arrival = table->cellForRowAtIndexPath({1, 0});
    data.titles = {"Departure", "Fashion", "Arrival"};
    data.rows = {{"d0", "d1", "d2"}, {"f0"}, {"a0", "a1", "a2"}};
    table->beginUpdates();
    table->insertSections({1}, TableViewRowAnimation::Fade);
    // Both changes share one update because the insertion alone does not explain the third
    // "Departure" row. The inserted 1 counts in the new order, the reloaded 0 in the old one.
    table->reloadSections({0}, TableViewRowAnimation::None); // by the old number; its row count changed
    table->endUpdates();
    clock.advance(TableView::rowAnimationDuration);

    EXPECT_EQ(texts(), (std::vector<std::string>{"d0", "d1", "d2", "f0", "a0", "a1", "a2"}));
    EXPECT_EQ(table->cellForRowAtIndexPath({2, 0}), arrival);
    // Three headers and the four rows d0, d1, d2 and f0 lie above: 66 + 176 = 242.
    EXPECT_EQ(arrival->frame().y(), 3 * 22 + 4 * 44);
    EXPECT_EQ(headerY("Fashion"), 22 + 3 * 44);
}

TEST_F(TableViewSectionTest, ASectionChangeTheDataSourceDoesNotAgreeWithReloadsTheTable)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    std::vector<Case> cases = {
        {"delete without removing", [&] { table->deleteSections({0}, TableViewRowAnimation::Left); }},
        {"insert without adding", [&] { table->insertSections({2}, TableViewRowAnimation::Fade); }},
        {"delete past the end", [&] {
             // One section is left in the data, and section 5 never existed in the table.
             data.rows.pop_back();
             table->deleteSections({5}, TableViewRowAnimation::Left);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        data.titles = {"Departure", "Arrival"};
        data.rows = {{"d0", "d1"}, {"a0", "a1", "a2"}};
        // Puts table and data back in agreement, so that the mismatch comes from this case's
        // change alone and not from the one before.
        table->reloadData();
        c.change();
        EXPECT_EQ(table->numberOfSections(), int(data.rows.size()));
        std::vector<std::string> all;
        for (auto& section : data.rows)
            all.insert(all.end(), section.begin(), section.end());
        EXPECT_EQ(texts(), all);
    }
}
