/*
 * Checks the table view's everyday work: cell reuse, scrolling, sticky headers, selection and
 * deletion by editing. One object acts as data source and delegate and records what the table asks
 * of it and reports to it, so tests can compare call counts and call order as well as what is
 * shown. Tests fill its sections before reloading, because the table reads its counts from there.
 * Touches go through the test driver, and animated changes finish only when the manual clock is
 * advanced.
 */
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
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

// Rows of text in sections; cells come from the reuse pool under "Row" when it has one.
struct Rows : TableViewDataSource, TableViewDelegate {
    std::vector<std::vector<std::string>> sections;
    std::vector<std::string> titles;
    // Requests are counted apart from new cells, so asked minus made is the number of requests met
    // from the reuse pool.
    int made = 0, asked = 0, heights = 0;
    std::vector<IndexPath> selected, committed;
    // Each ended delete offer, with how many deletions had been committed by then.
    std::vector<std::pair<std::optional<IndexPath>, std::size_t>> ended;

    int numberOfSectionsInTableView(TableView&) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView&, int s) override { return int(sections[std::size_t(s)].size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        ++asked;
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            ++made;
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
        }
        cell->textLabel()->setText(sections[std::size_t(ip.section)][std::size_t(ip.row)]);
        return cell;
    }
    std::string titleForHeaderInSection(TableView&, int s) override
    {
        // The titles may be fewer than the sections; the check keeps tests that set none from
        // reading past the end.
        return std::size_t(s) < titles.size() ? titles[std::size_t(s)] : "";
    }
    // Gives the height the table would use anyway; it is overridden to count the calls.
    double heightForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        ++heights;
        return table.rowHeight();
    }
    void didSelectRowAtIndexPath(TableView&, IndexPath ip) override { selected.push_back(ip); }
    // Does what the table leaves to its delegate: the row goes from the data first, then the table
    // is told. In the other order the table would still find the old count. The index path is that
    // of the row before the deletion.
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath ip) override
    {
        committed.push_back(ip);
        auto& rows = sections[std::size_t(ip.section)];
        rows.erase(rows.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Right);
    }
    void didEndEditingRowAtIndexPath(TableView&, std::optional<IndexPath> ip) override
    {
        // Keeping the number of commits so far lets a test tell whether the offer ended before or
        // after the deletion.
        ended.emplace_back(ip, committed.size());
    }
};

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back("row " + std::to_string(i));
    return rows;
}

// Also brings the layout up to date, since visibleCells makes the cells that are due; tests call
// it right after scrolling.
std::vector<std::string> textsOf(TableView& table)
{
    std::vector<std::string> texts;
    for (auto& cell : table.visibleCells())
        texts.push_back(cell->textLabel()->text());
    return texts;
}

struct TableViewTest : ::testing::Test {
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1'700'000'000)};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    std::shared_ptr<TableView> table = window->addSubview(std::make_shared<TableView>(Rect{0, 0, 320, 440}));
    TestDriver driver{window};
    Rows rows;

    void SetUp() override
    {
        window->makeKeyAndVisible();
        table->setDataSource(&rows);
        table->setDelegate(&rows);
    }
};

} // namespace

TEST_F(TableViewTest, MakesCellsOnlyForVisibleRowsAndReusesThemWhileScrolling)
{
    rows.sections = {numbered(800)};
    table->reloadData();
    EXPECT_EQ(rows.heights, 800) << "heights are asked for every row";
    EXPECT_EQ(rows.asked, 0) << "cells wait for the layout";
    EXPECT_EQ(table->contentSize().height, 800 * 44);

    // 440 / 44 = 10 rows. This call triggers the layout, which is why no cell had been asked for
    // just above.
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(rows.made, 10);
    EXPECT_EQ(textsOf(*table).front(), "row 0");

    // The view now spans 22020 to 22460, cutting rows 500 and 510. That makes 11 rows in view, one
    // more than the 10 cells made so far.
    table->setContentOffset({0, 44 * 500 + 20});
    auto texts = textsOf(*table);
    EXPECT_EQ(texts.front(), "row 500");
    EXPECT_EQ(texts.back(), "row 510");
    EXPECT_EQ(rows.made, 11) << "the rows that left gave their cells to those that came";
    // A row out of view has no cell, even though it exists in the data.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 505})->frame(), (Rect{0, 505 * 44, 320, 44}));
}

TEST_F(TableViewTest, ScrollsARowToTheTopWithinTheContent)
{
    rows.sections = {numbered(100)};
    table->reloadData();
    table->scrollToRowAtIndexPath({0, 30}, TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 30 * 44);
    // Row 98 starts at 4312, but the offset can't go past 4400 - 440 = 3960.
    table->scrollToRowAtIndexPath({0, 98}, TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 100 * 44 - 440) << "no further than the last row at the bottom";
    table->scrollToRowAtIndexPath({0, 500}, TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 100 * 44 - 440) << "a row that does not exist is ignored";

    table->scrollToRowAtIndexPath({0, 10}, TableViewScrollPosition::Middle, true);
    clock.advance(1);
    // The row's centre, 462, less half the view's height gives 242. That is halfway into row 5,
    // which is therefore the first visible one.
    EXPECT_EQ(table->contentOffset().y, 10 * 44 + 22 - 220);
    EXPECT_EQ(textsOf(*table).front(), "row 5");
}

TEST_F(TableViewTest, HeadersTakeTheirPlaceAndStayOnTopOfTheirRows)
{
    rows.sections = {numbered(20), numbered(20)};
    rows.titles = {"First", "Second"};
    table->reloadData();
    // The first header, 20 rows and the second header come before it: 22 + 880 + 22 = 924.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y(), 22 + 20 * 44 + 22);
    table->setContentOffset({0, 300});
    table->layoutIfNeeded();
    auto* first = driver.findView("First");
    ASSERT_NE(first, nullptr);
    // The header keeps to the top edge while its section, which reaches down to 902, still passes
    // beneath it.
    EXPECT_EQ(first->superview()->frame().y(), 300);
    // Just below the header, at 322 in the content. Less the header's own 22 that is 300, and 300
    // / 44 falls into row 6.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 300 + 22}), (IndexPath{0, 6}));
}

TEST_F(TableViewTest, TouchingARowSelectsItAndADragDoesNot)
{
    rows.sections = {numbered(30)};
    table->reloadData();
    driver.tap(*table->cellForRowAtIndexPath({0, 2}));
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());

    // The finger moves up by 200 pt, so the content scrolls; the earlier selection must survive
    // without a second report.
    driver.swipe(*table, {100, 300}, {100, 100});
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_EQ(rows.selected.size(), 1u);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));

    table->deselectRowAtIndexPath({0, 2}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    table->selectRowAtIndexPath(IndexPath{0, 4}, false, TableViewScrollPosition::None);
    table->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt) << "a reload forgets the selection";
}

TEST_F(TableViewTest, EditingDeletesARowThroughItsControlAndConfirmation)
{
    rows.sections = {{"a", "b", "c", "d"}};
    table->reloadData();
    // Selected below the row that will be deleted, so that its index has to move from 3 to 2.
    table->selectRowAtIndexPath(IndexPath{0, 3}, false, TableViewScrollPosition::None);
    table->setEditing(true, false);
    auto cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell->isEditing());
    EXPECT_EQ(cell->editingStyle(), TableViewCellEditingStyle::Delete);
    cell->layoutIfNeeded();
    // The content shifts right to make room for the control, which the tap at x = 10 then hits.
    EXPECT_EQ(cell->contentView()->frame().x(), TableViewCell::editControlWidth);

    // The round control offers the confirmation; the confirmation commits the deletion.
    ASSERT_TRUE(driver.tap(Point{10, 44 + 22}));
    ASSERT_TRUE(cell->showingDeleteConfirmation());
    EXPECT_TRUE(rows.ended.empty());
    ASSERT_TRUE(driver.tapText("Delete"));
    // By now commitEditingStyle has taken "b" from the data and called deleteRowsAtIndexPaths from
    // within the tap.
    EXPECT_EQ(rows.committed, (std::vector<IndexPath>{{0, 1}}));
    ASSERT_EQ(rows.ended.size(), 1u);
    EXPECT_EQ(rows.ended[0].first, (IndexPath{0, 1}));
    EXPECT_EQ(rows.ended[0].second, 1u) << "the offer ends after the deletion is committed";

    // The leaving cell no longer counts as visible, although it stays in the table until its
    // animation ends.
    EXPECT_EQ(textsOf(*table), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(cell->superview(), table.get()) << "slides out before it goes";
    clock.advance(TableView::rowAnimationDuration);
    EXPECT_EQ(cell->superview(), nullptr);
    // Row "c" has moved up from 88, read after the clock has run through the animation.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->frame().y(), 44);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2})) << "the selection moved up with its row";

    // An offer taken back by its own control ends without a deletion.
    ASSERT_TRUE(driver.tap(Point{10, 22}));
    ASSERT_TRUE(driver.tap(Point{10, 22}));
    ASSERT_EQ(rows.ended.size(), 2u);
    // The commit count is still 1, from the deletion before, so taking the offer back deleted
    // nothing.
    EXPECT_EQ(rows.ended[1], std::make_pair(std::optional<IndexPath>(IndexPath{0, 0}), std::size_t(1)));

    // A change the data source does not agree with reloads the table instead.
    table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    // The data still holds three rows where the deletion would leave two, so "a" is shown again.
    EXPECT_EQ(textsOf(*table), (std::vector<std::string>{"a", "c", "d"}));
}
