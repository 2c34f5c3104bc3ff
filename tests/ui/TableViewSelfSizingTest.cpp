/*
 * Checks row heights that come from measuring cells, and then how a named action climbs the
 * responder chain. For the heights, a data source hands out cells that report a preset height,
 * while the table starts from an estimate of 100 pt per row. Each table test fills the heights
 * first, reloads, and lets a layout replace estimates by measured values for the rows in view. The
 * action test needs no table: a button sends a name upwards until a controller accepts or the
 * chain ends.
 */
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// A cell as tall as its row's number says.
struct SizedCell : TableViewCell {
    double height = 0;
    int measured = 0;
    SizedCell() : TableViewCell(TableViewCellStyle::Default, "Sized") {}
    Size sizeThatFits(Size size) const override
    {
        ++const_cast<SizedCell*>(this)->measured;
        // Takes the offered width as it is and answers with the row's own height.
        return {size.width, height};
    }
};

struct Heights : TableViewDataSource, TableViewDelegate {
    std::vector<double> heights;
    int numberOfRowsInSection(TableView&, int) override { return int(heights.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        // The identifier must be the one the SizedCell constructor passes on, or finished cells
        // are not found again.
        auto cell = table.dequeueReusableCell<SizedCell>("Sized");
        if (!cell)
            cell = std::make_shared<SizedCell>();
        // Has to be set before the cell is returned and measured; a reused cell would otherwise
        // report the height of its former row.
        cell->height = heights[std::size_t(ip.row)];
        return cell;
    }
};

struct TableViewSelfSizingTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<TableView> table = window->addSubview(std::make_shared<TableView>(Rect{0, 0, 320, 400}));
    Heights rows;

    // Leaves the reload to the tests, which fill in the heights first.
    void SetUp() override
    {
        window->makeKeyAndVisible();
        table->setRowHeight(TableView::automaticDimension);
        table->setEstimatedRowHeight(100);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
    }
};

} // namespace

// At the estimate, 4 rows would fill the 400 pt view; at 50 pt it takes 8. The content is then 8 *
// 50 + 42 * 100 = 4600 pt high, as the 42 unseen rows still count at 100.
TEST_F(TableViewSelfSizingTest, RowsInViewTakeTheirMeasuredHeightOthersTheEstimate)
{
    rows.heights = std::vector<double>(50, 50);
    table->reloadData();
    EXPECT_EQ(table->contentSize().height, 50 * 100) << "nothing measured before the layout";
    table->layoutIfNeeded();
    // Measured rows shrink, so more rows come in until the view is full: 8 rows of 50 pt.
    EXPECT_EQ(table->visibleCells().size(), 8u);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 7}), (Rect{0, 350, 320, 50}));
    EXPECT_EQ(table->contentSize().height, 8 * 50 + 42 * 100);

    // Row 8 now starts at the top edge, after the 8 measured rows, so row 9 is expected at 450.
    table->setContentOffset({0, 400});
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 9}), (Rect{0, 450, 320, 50})) << "measured as it came into view";
}

TEST_F(TableViewSelfSizingTest, AppendedRowsKeepTheMeasuredOnesAndReloadMeasuresAgain)
{
    rows.heights = {30, 200, 30};
    table->reloadData();
    table->layoutIfNeeded();
    // 30 + 200 + 30, with the whole content inside the 400 pt view, so no estimate is left in the
    // sum.
    ASSERT_EQ(table->contentSize().height, 260);

    rows.heights.insert(rows.heights.end(), {70, 70});
    table->beginUpdates();
    table->insertRowsAtIndexPaths({{0, 3}, {0, 4}}, TableViewRowAnimation::None);
    table->endUpdates();
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 30, 320, 200}));
    // The 260 measured before plus 2 * 70. Had row 1 fallen back to its estimate, the sum would be
    // 300.
    EXPECT_EQ(table->contentSize().height, 400);

    rows.heights[1] = 20;
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 30, 320, 20})) << "a reload measures again";
}

namespace {

// Accepts one action name and notes it with the sender's tag; returning false for others lets the
// search go on up the chain.
struct ActionScreen : ViewController {
    std::vector<std::string> heard;
    bool respondToAction(std::string_view name, Responder& sender) override
    {
        if (name != "noteClick:")
            return false;
        // The cast is valid only while senders are views, as the button in this test is.
        heard.push_back(std::string(name) + std::to_string(static_cast<View&>(sender).tag()));
        return true;
    }
};

} // namespace

// The way up leads from the button over the plain row and the screen's view to the controller.
// sendAction reports whether someone took the action, and the refused name leaves no entry in
// heard.
TEST(ResponderActionTest, ANamedActionReachesTheFirstResponderUpTheChainThatTakesIt)
{
    auto screen = std::make_shared<ActionScreen>();
    auto row = screen->view()->addSubview(std::make_shared<View>());
    auto button = row->addSubview(std::make_shared<Button>());
    button->setTag(4);

    EXPECT_TRUE(button->sendAction("noteClick:", *button));
    EXPECT_FALSE(button->sendAction("infoClick:", *button)) << "nobody takes it";
    EXPECT_EQ(screen->heard, std::vector<std::string>{"noteClick:4"});
}
