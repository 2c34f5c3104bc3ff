// The tablet's taxi and car-rental panel: it fades in, opens on the taxi notice or on the rental
// list, swaps notice and list with the info button, shows numbers as stored with no call button,
// and fades out before it leaves.

#include "tests/transport/TaxiRentalTestSupport.h"

#include "transport/ServiceCell.h"
#include "transport/iPadServicesView.h"

namespace taxitest {
namespace {

// The base is built for the tablet idiom, and its window, driver and settle() carry the panel
// through its life. Each test lets open() build a panel from stored rows, then reads the panel's
// own labels, table and buttons.
class iPadServicesViewTest : public TaxiRentalTest {
protected:
    iPadServicesViewTest()
        : TaxiRentalTest(ui::UserInterfaceIdiom::Pad)
    {
    }

    // As the hub opens it: loaded, filled, updated and laid over the screen; faded in unless asked.
    std::shared_ptr<iPadServicesView> open(bool taxi, foundation::Array rows, bool fadeIn = true)
    {
        auto panel = iPadServicesView::loadFromNib(nullptr);
        // A panel that did not load comes back as null, so the caller's ASSERT_TRUE ends the test
        // before anything is read from it.
        if (!panel)
            return nullptr;
        panel->setArrayData(std::move(rows));
        // The panel is given no taxi flag here. Taxi and rental differ only in this button, the
        // divider, the caption and the rows, so all of them are set before update().
        panel->infoButton->setHidden(!taxi);
        panel->rightDevidor->setHidden(!taxi);
        panel->setCaption(localizedString(taxi ? "taxi.title" : "rental.title"));
        panel->update();
        window->addSubview(panel);
        driver->runUntilIdle();
        if (fadeIn)
            settle();
        return panel;
    }
    bool listShown(const iPadServicesView& panel) const
    {
        // Both halves must hold, so two hidden views or two shown ones also give false.
        return !panel.tableServices->isHidden() && panel.messageLabel->isHidden();
    }
};

TEST_F(iPadServicesViewTest, TaxiOpensOnTheNoticeAndTheInfoButtonSwapsItWithTheList)
{
    auto panel = open(true, {row("taxi", "Fjellby Taxi", "+47 51 70 10 00")});
    ASSERT_TRUE(panel);
    struct Step {
        bool list;
        const char* title;
    };
    // Step 0 checks the opening state without a tap; steps 1 and 2 follow one tap each, so the
    // swap is seen in both directions.
    const Step steps[] = {{false, "alert.taxi.title"}, {true, "taxi.title"}, {false, "alert.taxi.title"}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_TRUE(driver->tap(*panel->infoButton));
        }
        EXPECT_EQ(listShown(*panel), steps[i].list);
        // A false listShown() could also mean that both views are hidden, so the notice is checked
        // by itself.
        EXPECT_EQ(panel->messageLabel->isHidden(), steps[i].list);
        EXPECT_EQ(panel->labelTitle->text(), localizedString(steps[i].title));
    }
    EXPECT_EQ(panel->messageLabel->text(), localizedString("alert.taxi.message"));
    EXPECT_TRUE(driver->isVisible(*panel->infoButton));
    EXPECT_TRUE(driver->isVisible(*panel->rightDevidor));
}

TEST_F(iPadServicesViewTest, RentalOpensOnItsListWithNumbersAsStoredAndNoCallButton)
{
    // The second number ends in a space, which must still be there in the cell: trimming or
    // reformatting would fail the comparison below.
    auto panel = open(false, {row("rental", "Vestleie Bil", "+47 51 72 10 00"), row("rental", "Fjordleie", "51 72 20 00 "),
                              row("rental", "Kystbil Utleie", "+47 51 72 50 00")});
    ASSERT_TRUE(panel);
    EXPECT_TRUE(listShown(*panel));
    EXPECT_EQ(panel->labelTitle->text(), localizedString("rental.title"));
    EXPECT_FALSE(driver->isVisible(*panel->infoButton));
    ASSERT_EQ(panel->tableServices->numberOfRowsInSection(0), 3);
    panel->tableServices->layoutIfNeeded();
    const char* shown[] = {"+47 51 72 10 00", "51 72 20 00 ", "+47 51 72 50 00"};
    for (int i = 0; i < 3; ++i) {
        auto cell = std::dynamic_pointer_cast<ServiceCell>(panel->tableServices->cellForRowAtIndexPath({0, i}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->labelPhone->text(), shown[i]);
        EXPECT_TRUE(cell->buttonCall->isHidden());
        EXPECT_EQ(cell->backgroundColor(), ui::Color::clearColor());
    }
    EXPECT_NE(driver->findView("Fjordleie"), nullptr);
}

TEST_F(iPadServicesViewTest, FadesInAndLeavesOnlyWhenItHasFadedOut)
{
    // With the fade's wait left out, the panel can be caught at alpha 0.
    auto panel = open(false, {row("rental", "Vestleie Bil", "+47 51 72 10 00")}, false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->alpha(), 0);
    settle(iPadServicesView::FadeDuration / 2);
    EXPECT_GT(panel->alpha(), 0);
    EXPECT_LT(panel->alpha(), 1);
    // Half a duration has passed already, so this brings the total to one and a half, past the end
    // of the fade.
    settle(iPadServicesView::FadeDuration);
    EXPECT_EQ(panel->alpha(), 1);

    ASSERT_TRUE(driver->tap(*panel->closeButton()));
    settle(iPadServicesView::FadeDuration / 2);
    // Halfway through the fade-out the panel must still be in the window; it may leave only once
    // the fade is over.
    EXPECT_EQ(panel->superview(), window.get());
    EXPECT_LT(panel->alpha(), 1);
    settle(iPadServicesView::FadeDuration);
    EXPECT_EQ(panel->superview(), nullptr);
}

} // namespace
} // namespace taxitest
