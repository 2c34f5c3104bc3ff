// The older phone list of taxi firms and its cell: rows as stored, the call button on a phone, the
// number it dials and logs, the information alert and the usage event.

#include "tests/transport/TaxiRentalTestSupport.h"

#include "platform/ui/AlertView.h"
#include "platform/foundation/Log.h"
#include "transport/ServiceCell.h"
#include "transport/ServicesViewController.h"

#include <algorithm>

namespace taxitest {
namespace {

// The log lines written while one lives.
class LoggedLines {
public:
    // Only one may live at a time: the lines are shared, and the first to end would stop the
    // capture for the other.
    LoggedLines() { foundation::setLogCapture(&sink); }
    ~LoggedLines()
    {
        foundation::setLogCapture(nullptr);
        // The store is static and outlives the object, so it is emptied here for the next one to
        // start without old lines.
        lines().clear();
    }
    bool contains(const std::string& text) const
    {
        // Matches a whole line, not part of one, so the expected text must include the "call: "
        // prefix.
        return std::find(lines().begin(), lines().end(), text) != lines().end();
    }

private:
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> all;
        return all;
    }
    static void sink(std::string_view line) { lines().emplace_back(line); }
};

class ServicesViewTest : public TaxiRentalTest {
protected:
    // As the home screen opens it: shown, then titled and filled, the information button shown.
    void open(foundation::Array rows)
    {
        screen = std::make_shared<ServicesViewController>("ServicesView");
        window->setRootViewController(screen);
        screen->labelTitle()->setText(localizedString("taxi.title"));
        screen->setData(std::move(rows));
        screen->infoButton()->setHidden(false);
        settle();
    }
    std::shared_ptr<ServiceCell> cell(int row)
    {
        // The table is laid out first so that the row's cell exists when it is asked for. The cast
        // gives null for a missing cell or one of another type, which callers check before use.
        screen->tableServices->layoutIfNeeded();
        return std::dynamic_pointer_cast<ServiceCell>(screen->tableServices->cellForRowAtIndexPath({0, row}));
    }

    std::shared_ptr<ServicesViewController> screen;
};

TEST_F(ServicesViewTest, RowsShowTheNumbersAsStoredAndCallWhatTheyShow)
{
    // Created before the screen opens, so it captures everything logged from then on.
    LoggedLines log;
    open({row("taxi", "Fjellby Taxi", "+47 51 70 10 00"), row("taxi", "Kysttaxi", "51 70 30 00 "),
          row("taxi", "Rask Taxi", "+4751707000")});
    EXPECT_EQ(screen->titleLabel()->text(), "TAXI");
    EXPECT_EQ(screen->tableServices->numberOfRowsInSection(0), 3);
    struct Case {
        const char* title;
        const char* shown;
        // "00" goes in front, and every plus sign and blank goes: "+47 51 70 10 00" becomes 00
        // 4751701000 without the gap. A number stored without a country code gets none, so "51 70
        // 30 00 " is dialled as 0051703000.
        const char* dialled;
    };
    const Case cases[] = {
        {"Fjellby Taxi", "+47 51 70 10 00", "tel:004751701000"},
        {"Kysttaxi", "51 70 30 00 ", "tel:0051703000"},
        {"Rask Taxi", "+4751707000", "tel:004751707000"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].title);
        auto shown = cell(i);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->labelTitle->text(), cases[i].title);
        // The label keeps the stored text to the letter, including the trailing blank in the
        // second row.
        EXPECT_EQ(shown->labelPhone->text(), cases[i].shown);
        EXPECT_TRUE(driver->isVisible(*shown->buttonCall));
        EXPECT_TRUE(shown->serviceCellDiciderImage->image());
        // The divider runs along the row's foot.
        EXPECT_EQ(shown->serviceCellDiciderImage->frame().maxY(), shown->bounds().size.height);
        ASSERT_TRUE(driver->tap(*shown->buttonCall));
        // The three expected addresses differ, so one left from the previous row cannot pass for
        // this tap.
        EXPECT_EQ(openedURLs().back(), cases[i].dialled);
        EXPECT_TRUE(log.contains(std::string("call: ") + cases[i].dialled));
    }
}

TEST_F(ServicesViewTest, InfoButtonShowsTheTaxiNoticeAndEachAppearanceIsLogged)
{
    open({row("taxi", "Fjellby Taxi", "+47 51 70 10 00")});
    // The quotes are part of the search, so a longer event name that merely contains this one does
    // not match.
    EXPECT_NE(events().find("\"CAR_RENTAL_SCREEN_OPENED\""), std::string::npos);
    ASSERT_TRUE(driver->tap(*screen->infoButton()));
    auto* alert = ui::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), localizedString("alert.taxi.title"));
    EXPECT_EQ(alert->message(), localizedString("alert.taxi.message"));
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), localizedString("ok"));
    // The alert is looked up through its class, not through this screen, so it is closed here and
    // not left open when the test ends.
    alert->dismissWithClickedButtonIndex(0, false);
    settle();
}

} // namespace
} // namespace taxitest
