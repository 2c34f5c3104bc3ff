#pragma once
// The system's small persistent settings dictionary, its shared date and number formatters, day
// arithmetic in the home time zone, device tests and the entity clean-up of airport texts.
// Settings are used from the main thread. The shared formatters, the feed-time parser and the day
// arithmetic are safe from any thread (the feed workers use them while the main thread does).

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

class Utils {
public:
    Utils() = delete;

    // Settings: one dictionary kept in the user defaults under "QXAKey", read afresh at every call
    // and rewritten (and synchronized) at every write.
    static void initSettings();
    static foundation::Value getSettings(std::string_view key); // null when absent
    static long getSettingsInt(std::string_view key);           // 0 when absent
    // A null value removes the key.
    static void setSettings(std::string_view key, foundation::Value value);
    static void setSettingsInt(std::string_view key, long value);
    static void deleteSettings(std::string_view key);
    // One value kept under a user-defaults key of its own, outside the settings dictionary.
    static foundation::Value getArraySettings(std::string_view key);
    static void setArraySettings(std::string_view key, foundation::Value array);

    // The home airport's zone: the configuration's QXAConfiguration.HomeTimeZone, "Europe/Oslo" by default.
    static foundation::TimeZone homeTimeZone();

    // The shared formatters, made on first use; format with them, never change them.
    static const foundation::DateFormatter& timeFormatter();        // "HH:mm", home
    static const foundation::DateFormatter& timeAndDateFormatter(); // "HH:mm, dd.MM", home
    static const foundation::DateFormatter& dateFormatter();        // "yyyyMMdd", home, machine digits
    static const foundation::DateFormatter& dateFriendlyFormatter(); // "dd.MM.yyyy", home
    static const foundation::NumberFormatter& temperatureNumberFormatter();

    // The hour (0 to 23) in the home zone; 0 for no date.
    static int getHours(std::optional<foundation::Date> date);
    // The UTC calendar date as "yyyy-MM-dd" followed by "T00:00:00".
    static std::string dateForFlight(foundation::Date date);
    // "ddMMyyyyHHmm" in the home zone.
    static std::string getStringDateForTravel(foundation::Date date);
    // A feed time: "yyyy-MM-dd'T'HH:mm:ss" (read as UTC), the same with a literal "Z", or with a
    // numeric offset; nullopt when none matches.
    static std::optional<foundation::Date> dateFromDateTimeString(std::string_view text);
    // A travel time in the device's zone: "yyyy-MM-dd'T'HH:mm:ss", or with a numeric offset.
    static std::optional<foundation::Date> dateWithREIS2DateString(std::string_view text);

    // Midnight of the date's home-zone day.
    static std::optional<foundation::Date> dateWithoutTime(std::optional<foundation::Date> date);
    // Calendar days of the home zone from the day of `from` to that of `toDate` (negative when
    // earlier): the days of a clock change count whole, though they last 23 or 25 hours.
    static long differenceInDays(foundation::Date from, foundation::Date toDate);
    // The first instant of the home-zone day `day` calendar days after the day of `now` (before it
    // when negative), whatever the lengths of the days between.
    static foundation::Date homeDayStart(int day, foundation::Date now);
    // 1 before now + 1 day, 2 before now + 7 days, else 3.
    static int getFlightType(foundation::Date date);
    static bool twoHoursOrLessBetweenNowAndDate(foundation::Date date);

    // The main screen, as the UI layer reports it at launch (no screen: height 0, not a tablet).
    static void setScreenInfo(double height, bool isTablet);
    static bool isGreaterThenOrEqual4InchScreen();
    static bool isGreaterThen4InchScreen();
    static bool isGreaterThenOrEqual4_7InchScreen();
    static bool isGreaterThenOrEqual5_5InchScreen();
    static bool is4InchScreen();
    static bool isiOS7();
    static bool isiOS8();
    static bool isIpad();

    static std::string replaceHtmlEntities(std::string_view text);
    static bool validateEmail(std::string_view text);
    static std::string formatWaitingTimeInSecurity(long minutes);

    // "dd-MM-yyyy HH:mm" in the device's zone.
    static std::string getTime(std::string_view text);    // as "HH:mm"; empty when unreadable
    static std::string getTimeUpd(std::string_view text); // the same, "--" when empty
    static std::optional<foundation::Date> getDate(std::string_view text);
    static int getMins(foundation::Date date); // minute in the device's zone
};
