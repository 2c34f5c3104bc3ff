/*
 * Checks the table row of a tracked flight: the texts and pictures it shows, and the editor for
 * its booking reference. A test tracks a flight through the shared fixture, loads a cell from its
 * nib, hands it the flight with `setMyFlight` and reads the cell's views. The editor tests go on
 * from there: a button opens an alert, its answer changes the flight and is saved, and the cell
 * shows the result. The fixture supplies the store, the window, the clock and the driver, and
 * empties the store of flights before a test starts.
 */
#include "flights/iPadMyFlightCell.h"

#include "platform/store/Context.h"
#include "platform/store/Store.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasure.h"
#include "tests/flights/iPadMyFlightTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using iPadMyFlightCellTest = ipadtest::TabletTest;

// Measured with the label's own font, so the expected widths follow the text and hold no fixed
// numbers.
double textWidth(const ui::Label& label)
{
    return ui::TextMeasure::lineWidth(label.text(), label.font());
}

// The label starts 3 points after the text of the one before it.
void expectFollows(const ui::Label& leader, const ui::Label& follower)
{
    // Holds for an empty leader too: an arrival has "" as its check-in title, and the next label
    // still starts 3 points past that label's right edge.
    EXPECT_DOUBLE_EQ(leader.frame().width(), textWidth(leader));
    EXPECT_DOUBLE_EQ(follower.frame().x(), leader.frame().maxX() + 3);
}

// What a row shows, by direction and by how far ahead the flight is. The clock stands at 10:30.
TEST_F(iPadMyFlightCellTest, ARowShowsTheFlightAsFarAheadAsItIs)
{
    struct Case {
        const char* name;
        // Counted from 10:30 on 16 December, so 26 hours give 12:30 on the 17th.
        double hoursAhead;
        bool departure;
        const char* airport; // empty: entered by number and date
        // Sets what the feed would bring; left empty where the flight needs nothing more.
        std::function<void(MyFlight&)> fill;
        std::string date, direction, checkinTitle, checkin, gate, gateStatus;
        bool shareHidden;
    };
    // The date changes its form at seven days: 167 hours ahead still gives "09:30, 23.12", while
    // 168 hours give "23.12.2026" without a time. The arrival has a check-in value set on purpose,
    // to show that the row leaves it out. Only the flight without an airport hides the share
    // button.
    const Case cases[] = {
        {"departure in an hour", 1, true, "CPH",
         [](MyFlight& f) {
             f.setGate("B7");
             f.setGate_status("B");
             f.setCheck_in("12");
         },
         "11:30, 16.12", "Departure", "Check-in", "12", "Gate B7", "Boarding", false},
        {"arrival tomorrow shows no check-in", 26, false, "CPH",
         [](MyFlight& f) {
             f.setBelt("4");
             f.setCheck_in("12");
         },
         "12:30, 17.12", "Arrival", "", "", "Belt 4", "", false},
        {"departure six days and 23 hours ahead", 7 * 24 - 1, true, "CPH", {},
         "09:30, 23.12", "Departure", "Check-in", "", "", "", false},
        {"departure from the feed seven days ahead", 7 * 24, true, "CPH", {},
         "23.12.2026", "Departure", "Check-in", "", "", "", false},
        {"future flight eight days ahead", 8 * 24, true, "", {},
         "24.12.2026", "Departure", "Check-in", "", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyFlightRef tracked = flight("NX5", c.hoursAhead, c.departure, c.airport);
        // An empty std::function throws when called. The values are set before the cell gets the
        // flight and are not saved; the cell reads them from the same object.
        if (c.fill)
            c.fill(*tracked);
        // A new cell for each case, so no text or hidden state is carried over from the case
        // before.
        auto cell = iPadMyFlightCell::loadFromNib(nullptr);
        ASSERT_TRUE(cell);
        cell->setMyFlight(tracked);

        EXPECT_EQ(cell->dateLabel->text(), c.date);
        EXPECT_EQ(cell->directionLabel->text(), c.direction);
        EXPECT_EQ(cell->checkinTitleLabel->text(), c.checkinTitle);
        EXPECT_EQ(cell->checkinLabel->text(), c.checkin);
        EXPECT_EQ(cell->gateLabel->text(), c.gate);
        EXPECT_EQ(cell->gateStatusLabel->text(), c.gateStatus);
        EXPECT_EQ(cell->flightIdLabel->text(), "NX5");
        EXPECT_EQ(cell->shareButton->isHidden(), c.shareHidden);
        EXPECT_EQ(cell->flightIconImageView->isHighlighted(), c.departure);
        // The symbol is reached by its tag; the cast gives null if the tag is missing or belongs
        // to another kind of view.
        auto* symbol = dynamic_cast<ui::ImageView*>(cell->viewWithTag(iPadMyFlightCell::SymbolTag));
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->image(), ui::Image::imageNamed(c.departure ? "departure_symbol_iPhone" : "arrival_symbol_iPhone"));
        EXPECT_EQ(cell->weatherItemView->airport(), tracked->airport());
        EXPECT_TRUE(cell->removeButton->isHidden());
        expectFollows(*cell->airlineLabel, *cell->flightIdLabel);
        expectFollows(*cell->directionLabel, *cell->dateLabel);
        expectFollows(*cell->checkinTitleLabel, *cell->checkinLabel);

        // The third and fourth cases are both NX5 departures on 23 December, so each flight has to
        // go before the next is tracked.
        storage.removeMyFlight(tracked);
    }
}

// The editor adds a reference, changes it, and an empty one removes it; each answer is saved and
// a cancelled editor changes nothing.
TEST_F(iPadMyFlightCellTest, TheReferenceEditorAddsChangesAndRemovesTheReference)
{
    MyFlightRef tracked = flight("NX5", 3);
    auto cell = iPadMyFlightCell::loadFromNib(nullptr);
    // The cell needs a frame and a place in the window, since its buttons are tapped on screen
    // below.
    cell->setFrame({0, 100, 768, iPadMyFlightCell::Height});
    window->addSubview(cell);
    window->makeKeyAndVisible();
    cell->setMyFlight(tracked);
    EXPECT_EQ(cell->referenceTitleLabel->text(), "Reference");
    EXPECT_DOUBLE_EQ(cell->referenceLabel->frame().x(), cell->referenceTitleLabel->frame().maxX() + 5);
    // The add button and the reference text share one place, so just one of them may be visible at
    // a time.
    EXPECT_DOUBLE_EQ(cell->addReferenceButton->frame().x(), cell->referenceLabel->frame().x());
    EXPECT_FALSE(cell->addReferenceButton->isHidden());
    EXPECT_TRUE(cell->referenceLabel->isHidden());
    EXPECT_TRUE(cell->editReferenceButton->isHidden());
    EXPECT_DOUBLE_EQ(cell->addReferenceButton->frame().width(),
                     ui::TextMeasure::lineWidth("Add", cell->addReferenceButton->titleLabel()->font()) + 20);

    // Counts the saves that updated this flight; the comparison adds 1 for its id and 0 for
    // another object.
    int saves = 0;
    const std::string id = tracked->objectID().toString();
    // The observer uses `saves` and `id` by reference; the token is declared after them and so is
    // destroyed first.
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        store::ContextDidSaveNotification, nullptr, [&](const foundation::Notification& notice) {
            for (const auto& updated : *notice.userInfo.at(store::UpdatedObjectsKey).array())
                saves += updated.stringValue() == id;
        });

    // Answers the open editor: `text` then the button.
    auto answer = [&](const std::string& expectedText, const std::string& text, const char* button) {
        ui::AlertView* alert = ui::AlertView::visibleAlert();
        // Inside the lambda a failed ASSERT leaves only the lambda, and the test goes on with its
        // next line.
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert, cell->alertView());
        EXPECT_EQ(alert->title(), "Booking reference");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "OK");
        EXPECT_EQ(alert->textFieldAtIndex(0)->text(), expectedText);
        alert->textFieldAtIndex(0)->setText(text);
        ASSERT_TRUE(driver.tapText(button));
        driver.runUntilIdle();
        EXPECT_FALSE(cell->alertView());
    };

    ASSERT_TRUE(driver.tap(*cell->addReferenceButton));
    answer("", "ABC123", "OK");
    EXPECT_EQ(tracked->reference(), "ABC123");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(cell->referenceLabel->text(), "ABC123");
    EXPECT_FALSE(cell->referenceLabel->isHidden());
    EXPECT_TRUE(cell->addReferenceButton->isHidden());
    // The edit button covers the text exactly, so a tap on the reference opens the editor.
    EXPECT_EQ(cell->editReferenceButton->frame(), cell->referenceLabel->frame());
    EXPECT_DOUBLE_EQ(cell->referenceLabel->frame().width(), textWidth(*cell->referenceLabel));

    ASSERT_TRUE(driver.tap(*cell->editReferenceButton));
    // The text is changed before Cancel, so an unchanged reference and a count still at 1 show
    // that the typed text was dropped.
    answer("ABC123", "XYZ", "Cancel");
    EXPECT_EQ(tracked->reference(), "ABC123");
    EXPECT_EQ(saves, 1);

    ASSERT_TRUE(driver.tap(*cell->editReferenceButton));
    answer("ABC123", "", "OK");
    // Removing stores null and not an empty string, so the raw value is read here.
    EXPECT_TRUE(tracked->value("reference").isNull());
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(cell->addReferenceButton->isHidden());
    EXPECT_TRUE(cell->referenceLabel->isHidden());
    EXPECT_EQ(cell->referenceLabel->text(), "");
    EXPECT_TRUE(cell->editReferenceButton->isHidden());
}

// A cell that goes while its editor is open takes the editor with it, and the editor's answer
// reaches no one.
TEST_F(iPadMyFlightCellTest, ACellThatGoesClosesItsEditor)
{
    MyFlightRef tracked = flight("NX5", 3);
    window->makeKeyAndVisible();
    auto cell = iPadMyFlightCell::loadFromNib(nullptr);
    cell->setMyFlight(tracked);
    // Called directly because this cell was never put in the window and cannot be tapped.
    cell->addReferenceButtonAction();
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    // Drops the test's hold on the cell while the alert is up. Running the loop afterwards gives a
    // late answer its chance to arrive, and the reference must still be empty.
    cell.reset();
    driver.runUntilIdle();
    EXPECT_FALSE(ui::AlertView::visibleAlert());
    // The alert must not be waiting in the queue either, where it could still come up later.
    EXPECT_TRUE(ui::AlertView::pendingAlerts().empty());
    EXPECT_TRUE(tracked->reference().empty());
}

} // namespace
