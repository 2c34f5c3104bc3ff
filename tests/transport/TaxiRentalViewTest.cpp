// The phone's taxi and car-rental screen: both lists with their notices, the numbers as shown and
// as dialled, and the tab bar following the pager (by dragging, and not during a tab's scroll).

#include "tests/transport/TaxiRentalTestSupport.h"

#include "transport/TaxiRentalCell.h"
#include "transport/TaxiRentalViewController.h"

#include <cmath>

namespace taxitest {
namespace {

class TaxiRentalViewTest : public TaxiRentalTest {
protected:
    std::shared_ptr<TaxiRentalViewController> open()
    {
        screen = std::make_shared<TaxiRentalViewController>();
        window->setRootViewController(screen);
        settle();
        return screen;
    }
    double pageWidth() const { return screen->scrollView->frame().size.width; }
    long selectedTab() const
    {
        auto* item = screen->tabBar->selectedItem();
        return item ? item->tag() : -1;
    }
    bool tapTab(int tag)
    {
        auto* item = screen->tabBar->viewForItem(*screen->tabBar->items().at(std::size_t(tag)));
        return item && driver->tap(*item);
    }
    std::shared_ptr<TaxiRentalCell> cell(ui::TableView& table, int row)
    {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<TaxiRentalCell>(table.cellForRowAtIndexPath({0, row}));
    }

    std::shared_ptr<TaxiRentalViewController> screen;
};

TEST_F(TaxiRentalViewTest, ShowsBothListsUnderTheirNoticesAndLogsEachAppearance)
{
    open();
    EXPECT_EQ(screen->titleLabel()->text(), "TAXI AND RENTAL");
    EXPECT_EQ(selectedTab(), 0);
    const auto& items = screen->tabBar->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->title(), localizedString("tab.taxi"));
    EXPECT_EQ(items[1]->title(), localizedString("tab.rental"));
    for (const auto& item : items) {
        EXPECT_TRUE(item->drawsImageUntinted());
        EXPECT_TRUE(item->image() && item->selectedImage()) << item->title();
    }

    // Side by side, one page each, in the pager twice the screen wide.
    const double width = pageWidth();
    EXPECT_EQ(screen->taxiTableView->frame(), (ui::Rect{0, 0, width, screen->scrollView->frame().size.height}));
    EXPECT_EQ(screen->rentalTableView->frame().origin.x, width);
    EXPECT_EQ(screen->scrollView->contentSize().width, 2 * width);
    EXPECT_FALSE(screen->scrollView->scrollsToTop());
    EXPECT_EQ(screen->taxiTableView->numberOfRowsInSection(0), 10);
    EXPECT_EQ(screen->rentalTableView->numberOfRowsInSection(0), 5);
    EXPECT_EQ(cell(*screen->taxiTableView, 0)->nameLabel->text(), screen->taxiArray[0]["title"].stringValue());
    EXPECT_EQ(cell(*screen->rentalTableView, 4)->nameLabel->text(), screen->rentalArray[4]["title"].stringValue());
    EXPECT_EQ(screen->taxiTableView->rectForRowAtIndexPath({0, 1}).size.height, TaxiRentalViewController::RowHeight);

    // Each notice heads its list, as tall as its label needs plus 35 points.
    EXPECT_EQ(screen->taxiTableTopLabel->text(), localizedString("alert.taxi.message.new"));
    EXPECT_EQ(screen->rentalTableTopLabel->text(), localizedString("alert.rental.message.new"));
    const ui::Rect label = screen->taxiTableTopLabel->frame();
    EXPECT_EQ(screen->taxiTableTopView->frame().size.height, label.origin.y + label.size.height + 35);
    ASSERT_NE(screen->taxiTableView->tableHeaderView(), nullptr);
    EXPECT_EQ(screen->taxiTableTopView->superview(), screen->taxiTableView->tableHeaderView());
    EXPECT_EQ(screen->taxiTableView->tableHeaderView()->bounds().size, screen->taxiTableTopView->bounds().size);

    // The footer: a grey line 16 points in from both sides.
    auto* footer = screen->rentalTableView->tableFooterView();
    ASSERT_TRUE(footer && footer->subviews().size() == 1);
    const auto& line = *footer->subviews()[0];
    EXPECT_EQ(line.frame(), (ui::Rect{16, 0, width - 32, 1}));
    EXPECT_EQ(line.backgroundColor(), ui::Color::rgb255(77, 77, 77));

    auto count = [](const std::string& text) {
        std::size_t n = 0;
        for (auto at = text.find("\"TAXI_RENTAL_SCREEN_OPENED\""); at != std::string::npos;
             at = text.find("\"TAXI_RENTAL_SCREEN_OPENED\"", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(events()), 1u);
    screen->viewWillAppear(false);
    EXPECT_EQ(count(events()), 2u);
}

// A stored number is dialled with "00" in front and every "+" and blank gone; a number lacking the
// country code shows it, but is dialled as stored.
TEST_F(TaxiRentalViewTest, CallDialsTheStoredNumberOfTheTappedRow)
{
    open();
    struct Case {
        bool rental;
        const char* phone;
        const char* shown;
        const char* dialled;
    };
    const Case cases[] = {
        {false, "+47 51 70 10 00", "+47 51 70 10 00", "tel:004751701000"},
        {false, "51 70 20 00", "+47 51 70 20 00", "tel:0051702000"},
        {true, "+47 51 72 50 00 ", "+47 51 72 50 00 ", "tel:004751725000"},
        {true, "+4751723000", "+4751723000", "tel:004751723000"},
        {true, nullptr, "", "tel:00"},
    };
    screen->taxiArray.clear();
    screen->rentalArray.clear();
    for (const auto& c : cases)
    {
        foundation::Value entry = row(c.rental ? "rental" : "taxi", "Firm", c.phone ? c.phone : "");
        if (!c.phone) // a row without a number
            entry.mutableDictionary().erase("phone");
        (c.rental ? screen->rentalArray : screen->taxiArray).push_back(entry);
    }
    screen->taxiTableView->reloadData();
    screen->rentalTableView->reloadData();

    int taxiRow = 0, rentalRow = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone ? c.phone : "(none)");
        screen->scrollView->setContentOffset({c.rental ? pageWidth() : 0, 0});
        driver->runUntilIdle();
        auto& table = c.rental ? *screen->rentalTableView : *screen->taxiTableView;
        auto shown = cell(table, c.rental ? rentalRow++ : taxiRow++);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->phoneLabel->text(), c.shown);
        ASSERT_TRUE(driver->tap(*shown->phoneButton));
        ASSERT_FALSE(openedURLs().empty());
        EXPECT_EQ(openedURLs().back(), c.dialled);
    }
    EXPECT_EQ(openedURLs().size(), std::size(cases));
}

TEST_F(TaxiRentalViewTest, TabFollowsThePagerAtHalfAPageBothWays)
{
    open();
    const double half = pageWidth() / 2;
    struct Step {
        double x;
        long tab;
    };
    const Step steps[] = {{half - 1, 0}, {half, 1}, {2 * half, 1}, {half + 0.5, 1}, {half - 0.5, 0}, {0, 0}, {half, 1}};
    for (const auto& step : steps) {
        screen->scrollView->setContentOffset({step.x, 0});
        EXPECT_EQ(selectedTab(), step.tab) << "at x " << step.x;
    }

    // A real drag past half a page selects the rental tab on the way, and the pager settles on it.
    screen->scrollView->setContentOffset({0, 0});
    const double y = screen->scrollView->bounds().size.height / 2;
    driver->swipe(*screen->scrollView, {2 * half - 20, y}, {half - 40, y});
    settle();
    EXPECT_EQ(screen->scrollView->contentOffset().x, 2 * half);
    EXPECT_EQ(selectedTab(), 1);
    EXPECT_FALSE(screen->isPageControlUsed);

    // The lists scroll too, and tell the same delegate: that moves no tab.
    screen->rentalTableView->setContentOffset({0, 120});
    screen->rentalTableView->setContentOffset({0, 0});
    EXPECT_EQ(selectedTab(), 1);
}

// The tab tap's animated scroll passes half a page on its way; the tab must not flick back.
TEST_F(TaxiRentalViewTest, TabTapScrollsWithoutTheTabFlickering)
{
    open();
    const double width = pageWidth();
    for (int tag : {1, 0}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(tapTab(tag));
        EXPECT_TRUE(screen->isPageControlUsed);
        double last = screen->scrollView->contentOffset().x;
        bool moved = false;
        for (int i = 0; i < 40; ++i) {
            clock.advance(0.01);
            driver->runUntilIdle();
            EXPECT_EQ(selectedTab(), tag) << "step " << i;
            moved = moved || screen->scrollView->contentOffset().x != last;
            last = screen->scrollView->contentOffset().x;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(screen->scrollView->contentOffset().x, width * tag);
        // The tab's scroll has ended: the pager leads the tab again.
        EXPECT_FALSE(screen->isPageControlUsed);
    }

    // So the pager leads the tab again as soon as the tab's scroll has ended.
    ASSERT_TRUE(tapTab(1));
    settle();
    screen->scrollView->setContentOffset({width / 2 - 1, 0});
    EXPECT_EQ(selectedTab(), 0);

    // Tapping the tab already shown scrolls nothing and leaves no flag behind.
    screen->scrollView->setContentOffset({0, 0});
    ASSERT_TRUE(tapTab(0));
    EXPECT_FALSE(screen->isPageControlUsed);
}

} // namespace
} // namespace taxitest
