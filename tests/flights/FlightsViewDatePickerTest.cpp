// The day picker: eight days from yesterday, their titles in both languages, the selection rules
// and the finish button's callback; and the board's short day texts.

#include "flights/FlightsViewDatePicker.h"
#include "flights/QXADisplayHelper.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

using foundation::Date;

namespace {

constexpr double Hour = 3600;
// Monday 14 December 2026, 10:30 in Oslo.
const Date MondayMorning = Date::fromTimeIntervalSince1970(1797240600);

class DayPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::pinFonts();
        m_zone.emplace("Europe/Oslo");
        useLanguage("en", "en_GB");
    }
    void TearDown() override { foundation::setCurrentLanguageForTesting(""); }

    // The program's language and the device's locale, as a device set to that language has them.
    static void useLanguage(const char* language, const char* locale)
    {
        foundation::setCurrentLanguageForTesting(language);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
    }

    static std::vector<std::string> titles(FlightsViewDatePicker& picker)
    {
        std::vector<std::string> texts;
        auto* wheel = picker.pickerView().get();
        for (int row = 0; row < wheel->numberOfRowsInComponent(0); ++row)
            texts.push_back(wheel->delegate()->titleForRow(wheel, row, 0));
        return texts;
    }

    testsupport::ManualClock clock{MondayMorning};

private:
    std::optional<testsupport::ScopedTimeZone> m_zone;
};

} // namespace

TEST_F(DayPicker, ListsEightDaysFromYesterdayInEnglish)
{
    for (const char* locale : {"en_GB", "nb_NO", "en_US_POSIX"}) {
        SCOPED_TRACE(locale);
        useLanguage("en", locale);
        auto picker = std::make_shared<FlightsViewDatePicker>(ui::Rect{0, 568, 320, 260});
        EXPECT_EQ(picker->pickerView()->numberOfComponents(), 1);
        EXPECT_EQ(titles(*picker), (std::vector<std::string>{
                                       "Yesterday, Sunday 13. Dec", "Today, Monday 14. Dec", "Tomorrow, Tuesday 15. Dec",
                                       "Wednesday 16. Dec", "Thursday 17. Dec", "Friday 18. Dec", "Saturday 19. Dec",
                                       "Sunday 20. Dec"}));
        EXPECT_EQ(picker->finishButton()->titleForState(ui::ControlStateNormal), "Done");
        EXPECT_EQ(picker->containerView()->frame(), (ui::Rect{0, 0, 320, 260}));
    }
}

TEST_F(DayPicker, ListsEightDaysFromYesterdayInNorwegian)
{
    // The day and month names follow the program's language whatever the process locale says.
    for (const char* locale : {"nb_NO", "en_US_POSIX", "en_GB"}) {
        SCOPED_TRACE(locale);
        useLanguage("nb", locale);
        auto picker = std::make_shared<FlightsViewDatePicker>(ui::Rect{0, 568, 320, 260});
        auto texts = titles(*picker);
        EXPECT_EQ(texts[0], "I går, søndag 13. des.");
        EXPECT_EQ(texts[1], "I dag, mandag 14. des.");
        EXPECT_EQ(texts[2], "I morgen, tirsdag 15. des.");
        EXPECT_EQ(texts[4], "torsdag 17. des.");
        EXPECT_EQ(picker->finishButton()->titleForState(ui::ControlStateNormal), "Ferdig");
        EXPECT_EQ(relateDisplayString(MondayMorning), "I dag");
        EXPECT_EQ(absoluteDisplayString(MondayMorning), "14. des.");
        EXPECT_EQ(relateDisplayString(MondayMorning.addingTimeInterval(48 * Hour)), "16. des.");
    }
}

TEST_F(DayPicker, SelectsTodayAndMapsDatesToRowsByWholeDaysFromNow)
{
    auto picker = std::make_shared<FlightsViewDatePicker>(ui::Rect{0, 568, 320, 260});
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 1);
    EXPECT_EQ(picker->selectedDate(), MondayMorning);

    struct Case {
        double hoursFromNow;
        int row;
    };
    for (Case c : {Case{0, 1}, Case{13, 1}, Case{-10, 1}, Case{36, 2}, Case{-24, 0}, Case{24 * 6, 7},
                   Case{24 * 30, 7}, Case{-24 * 5, 0}}) {
        SCOPED_TRACE(c.hoursFromNow);
        picker->setSelectedDate(MondayMorning.addingTimeInterval(c.hoursFromNow * Hour));
        EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), c.row);
    }

    // A row's date keeps the time of day and is taken from the moment it is read.
    picker->setSelectedDate(MondayMorning.addingTimeInterval(48 * Hour));
    EXPECT_EQ(picker->selectedDate(), MondayMorning.addingTimeInterval(48 * Hour));
    clock.advance(2 * Hour);
    EXPECT_EQ(picker->selectedDate(), MondayMorning.addingTimeInterval(50 * Hour));
}

TEST_F(DayPicker, OnlyTheFinishButtonHandsTheChosenDayOver)
{
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    auto picker = window->addSubview(std::make_shared<FlightsViewDatePicker>(ui::Rect{0, 308, 320, 260}));
    std::vector<std::pair<FlightsViewDatePicker*, Date>> chosen;
    picker->setDateSelectCallback([&](FlightsViewDatePicker* sender, Date date) { chosen.emplace_back(sender, date); });
    ui::TestDriver driver(window);

    // Turning the wheel by a drag of two rows tells nobody.
    auto wheel = picker->pickerView();
    double rowHeight = wheel->rowHeightForComponent(0);
    ui::Point middle = wheel->bounds().center();
    driver.swipe(*wheel, middle, {middle.x, middle.y - 2 * rowHeight});
    EXPECT_EQ(wheel->selectedRowInComponent(0), 3);
    EXPECT_TRUE(chosen.empty());

    ASSERT_TRUE(driver.tap(*picker->finishButton()));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, picker.get());
    EXPECT_EQ(chosen[0].second, Date::now().addingTimeInterval(48 * Hour)); // the drag took a moment
}

TEST_F(DayPicker, DaysAreCalendarDaysAcrossMidnightAndDaylightSaving)
{
    // Late evening: the next row is still tomorrow, an hour from now is already tomorrow.
    clock.advance(12 * Hour); // 22:30
    Date evening = Date::now();
    EXPECT_EQ(relateDisplayString(evening.addingTimeInterval(Hour + 0.5 * Hour)), "Tomorrow");
    EXPECT_EQ(relateDisplayString(evening.addingTimeInterval(-23 * Hour)), "Yesterday");
    EXPECT_EQ(relateDisplayString(evening.addingTimeInterval(50 * Hour)), "17. Dec");
    EXPECT_EQ(absoluteDisplayString(evening), "14. Dec");

    // Saturday 28 March 2026, 10:30: the next day has only 23 hours, and keeps the wall time.
    Date saturday = Date::fromTimeIntervalSince1970(1774690200);
    EXPECT_EQ(addingCalendarDays(saturday, 1), saturday.addingTimeInterval(23 * Hour));
    EXPECT_EQ(addingCalendarDays(saturday, -1), saturday.addingTimeInterval(-24 * Hour));
    EXPECT_EQ(addingCalendarDays(saturday, 4), saturday.addingTimeInterval(95 * Hour));
    EXPECT_EQ(FlightsViewDatePicker::stringFromChosenDate(saturday), "28. Mar");

    // The wheel selects the calendar day it offers: on Saturday 27 March 2027, tomorrow's row holds
    // a moment only 23 hours on.
    clock.advance(Date::fromTimeIntervalSince1970(1806139800).timeIntervalSince(Date::now()));
    auto picker = std::make_shared<FlightsViewDatePicker>(ui::Rect{0, 568, 320, 260});
    picker->setSelectedDate(addingCalendarDays(Date::now(), 1));
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 2);
}
