/*
 * Keeps a small settings dictionary in the user defaults as a serialized property list, and
 * parses, formats and counts times, mostly against one home time zone. getSettings and setSettings
 * decode the stored dictionary afresh under one mutex, and a write encodes the whole of it back.
 * The home zone is resolved once and feeds the shared calendar and formatters, which are built on
 * first use and then kept. Feed times go through a hand-written parser first and fall back to
 * formatters. The screen tests read two atomics filled by setScreenInfo and answer for height 0
 * until then.
 */
#include "core/Utils.h"

#include "core/StringAdditions.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

using foundation::Date;
using foundation::DateFormatter;
using foundation::PosixLocale;
using foundation::TimeZone;
using foundation::Value;

namespace {

constexpr std::string_view SettingsKey = "QXAKey";
constexpr std::string_view DefaultHomeTimeZone = "Europe/Oslo";
// The platform version this build stands in for; the version tests compare against it.
constexpr std::string_view SystemVersion = "8.0";

// --- Stored property lists -------------------------------------------------------------------

std::optional<Value> decodeStored(const Value& stored)
{
    // Only a value stored as bytes can be decoded. Another kind of value, or bytes that do not
    // parse, gives nullopt, and the caller picks the fallback.
    const foundation::Bytes* bytes = stored.bytes();
    if (!bytes)
        return std::nullopt;
    auto value = foundation::PropertyList::parse(*bytes);
    if (!value)
        return std::nullopt;
    return std::move(*value);
}

// The value is serialized before the defaults are touched, so a value that cannot be serialized is
// logged and whatever was stored under the key stays as it was.
void storeEncoded(std::string_view key, const Value& value)
{
    auto text = foundation::PropertyList::serialize(value);
    if (!text) {
        foundation::logError2("Utils", "value not stored under " + std::string(key) + ": "
                                           + text.error().localizedDescription);
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(key, Value(foundation::Bytes(text->begin(), text->end())));
    defaults.synchronize();
}

// Serializes the read-modify-write of the dictionary, so two writers cannot lose each other's key.
std::mutex& settingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Call with settingsMutex held. Unreadable data, or data that is not a dictionary, counts as empty
// settings, so the next setSettings replaces it with a dictionary holding just the new key.
foundation::Dictionary readSettings()
{
    Value stored = foundation::UserDefaults::standard().objectForKey(SettingsKey);
    if (stored.isNull())
        return {};
    std::optional<Value> decoded = decodeStored(stored);
    if (!decoded || !decoded->isDictionary()) {
        // Settings are read at every call, so the message is limited to one per process.
        static std::once_flag logged;
        std::call_once(logged, [] {
            foundation::logError2("Utils::getSettings", "stored settings are unreadable; starting from empty settings");
        });
        return {};
    }
    return *decoded->dictionary();
}

void writeSettings(const foundation::Dictionary& settings)
{
    storeEncoded(SettingsKey, Value(settings));
}

// --- Dates ------------------------------------------------------------------------------------

const foundation::Calendar& homeCalendar()
{
    static const foundation::Calendar calendar = foundation::Calendar::gregorian(Utils::homeTimeZone());
    return calendar;
}

// Tries the parsers in the order given and returns the first date found, so when two patterns
// could accept the same text the earlier one decides.
std::optional<Date> parseFirst(std::initializer_list<const DateFormatter*> parsers, std::string_view text)
{
    for (const DateFormatter* parser : parsers)
        if (auto date = parser->date(text))
            return date;
    return std::nullopt;
}

// --- Device ------------------------------------------------------------------------------------

std::atomic<double> s_screenHeight {0};
std::atomic<bool> s_isTablet {false};

// Numeric comparison part by part ("10.0" > "9.3"); missing parts count as 0.
bool versionAtLeast(std::string_view version, std::string_view minimum)
{
    // Takes the number before the next dot off the front of the text. Characters that are not
    // digits are skipped, and an empty text gives 0.
    auto nextPart = [](std::string_view& text) {
        long part = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] != '.'; ++i)
            if (text[i] >= '0' && text[i] <= '9')
                part = part * 10 + (text[i] - '0');
        // Drops the dot as well; the bound covers the last part, which has no dot after it.
        text.remove_prefix(std::min(i + 1, text.size()));
        return part;
    };
    // Runs until both texts are used up, so "8" against "8.0" compares 8 with 8, then 0 with 0,
    // and counts as equal. The first part that differs decides.
    while (!version.empty() || !minimum.empty()) {
        long a = nextPart(version);
        long b = nextPart(minimum);
        if (a != b)
            return a > b;
    }
    return true;
}

// --- Text --------------------------------------------------------------------------------------

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement is not scanned again:
    // "&#38;#38;" becomes "&#38;" and stays so. `from` must not be empty, because an empty text
    // matches everywhere and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Fills the one integer placeholder of a string-table format ("%d min") with the count.
std::string formatCount(std::string format, long count)
{
    // The placeholders are tried in list order and one occurrence is replaced. A text with none of
    // them comes back unchanged, so a translation may leave the number out.
    for (std::string_view placeholder : {"%ld", "%li", "%d", "%i", "%@"}) {
        size_t at = format.find(placeholder);
        if (at != std::string::npos) {
            format.replace(at, placeholder.size(), std::to_string(count));
            break;
        }
    }
    return format;
}

} // namespace

// --- Settings ------------------------------------------------------------------------------------

void Utils::initSettings()
{
    // Writes an empty dictionary only when nothing is stored under the key, so calling it again
    // does not disturb existing settings.
    std::lock_guard lock(settingsMutex());
    if (foundation::UserDefaults::standard().objectForKey(SettingsKey).isNull())
        writeSettings({});
}

Value Utils::getSettings(std::string_view key)
{
    std::lock_guard lock(settingsMutex());
    foundation::Dictionary settings = readSettings();
    auto found = settings.find(key);
    return found == settings.end() ? Value() : found->second;
}

// A stored 0 and an absent key look the same here; use getSettings to tell them apart.
long Utils::getSettingsInt(std::string_view key)
{
    return long(getSettings(key).integerValue());
}

// The lock covers the read, the change and the write. It is not recursive, so code that already
// holds it must not call this or getSettings.
void Utils::setSettings(std::string_view key, Value value)
{
    std::lock_guard lock(settingsMutex());
    foundation::Dictionary settings = readSettings();
    if (value.isNull())
        settings.erase(std::string(key));
    else
        settings.insert_or_assign(std::string(key), std::move(value));
    writeSettings(settings);
}

void Utils::setSettingsInt(std::string_view key, long value)
{
    setSettings(key, Value(value));
}

void Utils::deleteSettings(std::string_view key)
{
    setSettings(key, Value());
}

// Works on its own user-defaults key, without the settings mutex. A value that cannot be decoded
// comes back as null.
Value Utils::getArraySettings(std::string_view key)
{
    Value stored = foundation::UserDefaults::standard().objectForKey(key);
    return decodeStored(stored).value_or(Value());
}

void Utils::setArraySettings(std::string_view key, Value array)
{
    storeEncoded(key, array);
}

// --- Formatters ----------------------------------------------------------------------------------

TimeZone Utils::homeTimeZone()
{
    // Configuration is read at the first call only, and the result is shared by the calendar and
    // formatters here, so they agree on where a day begins. An empty identifier takes the default
    // silently; an unknown one is logged first.
    static const TimeZone zone = [] {
        const Value& configured =
            foundation::Bundle::main().infoDictionary().valueForKeyPath("QXAConfiguration.HomeTimeZone");
        std::string identifier = configured.stringValue();
        if (identifier.empty())
            return TimeZone::named(DefaultHomeTimeZone);
        if (!TimeZone::isKnownIdentifier(identifier)) {
            foundation::logError2("Utils::homeTimeZone", "unknown time zone \"" + identifier + "\", using "
                                                             + std::string(DefaultHomeTimeZone));
            return TimeZone::named(DefaultHomeTimeZone);
        }
        return TimeZone::named(identifier);
    }();
    return zone;
}

// Made without PosixLocale, as are the other display formatters; text that is to be stored or
// compared should come from dateFormatter.
const DateFormatter& Utils::timeFormatter()
{
    static const DateFormatter formatter("HH:mm", homeTimeZone());
    return formatter;
}

const DateFormatter& Utils::timeAndDateFormatter()
{
    static const DateFormatter formatter("HH:mm, dd.MM", homeTimeZone());
    return formatter;
}

const DateFormatter& Utils::dateFormatter()
{
    // Day keys are stored and compared: machine digits and calendar, whatever the user's locale.
    static const DateFormatter formatter("yyyyMMdd", homeTimeZone(), PosixLocale);
    return formatter;
}

const DateFormatter& Utils::dateFriendlyFormatter()
{
    static const DateFormatter formatter("dd.MM.yyyy", homeTimeZone());
    return formatter;
}

const foundation::NumberFormatter& Utils::temperatureNumberFormatter()
{
    // Halves round away from zero, so 2.5 shows as 3 and -2.5 as -3. No fraction is shown, and at
    // least one integer digit is.
    static const foundation::NumberFormatter formatter({
        .minimumIntegerDigits = 1,
        .minimumFractionDigits = 0,
        .maximumFractionDigits = 0,
        .decimalSeparator = ".",
        .rounding = foundation::NumberFormatter::Rounding::HalfAwayFromZero,
    });
    return formatter;
}

// --- Dates ---------------------------------------------------------------------------------------

int Utils::getHours(std::optional<Date> date)
{
    return date ? homeCalendar().components(*date).hour : 0;
}

std::string Utils::dateForFlight(Date date)
{
    // The day is taken in UTC, not in the home zone: 23:30 UTC on 16 December 2026 gives
    // "2026-12-16T00:00:00", although in Oslo it is already the 17th.
    DateFormatter formatter("yyyy-MM-dd", TimeZone::utc(), PosixLocale);
    return formatter.string(date) + "T00:00:00";
}

std::string Utils::getStringDateForTravel(Date date)
{
    DateFormatter formatter("ddMMyyyyHHmm", homeTimeZone(), PosixLocale);
    return formatter.string(date);
}

namespace {

// Reads the feed's three fixed-width forms ("2026-12-16T10:05:00", with "Z" or "+0200" after it)
// without a formatter: a day of flights carries thousands of them. Anything else, or a field out of
// range, is left to the formatters, which decide as before.
std::optional<Date> parseCanonicalFeedTime(std::string_view text)
{
    // The three lengths are the plain form, the form with "Z" and the form with an offset.
    // Checking them first also keeps every fixed index below inside the text.
    if (text.size() != 19 && text.size() != 20 && text.size() != 24)
        return std::nullopt;
    // Gives -1 when a character is not a digit, which the range checks below reject along with
    // numbers that are out of range.
    auto digits = [&](std::size_t at, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || second < 0 || second > 59)
        return std::nullopt;
    static constexpr int daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets its 29th day in years divisible by 4, except centuries not divisible by 400:
    // 2028 and 2000 have it, 2100 does not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;

    int offsetSeconds = 0;
    if (text.size() == 20 && text[19] != 'Z')
        return std::nullopt;
    if (text.size() == 24) {
        int offsetHours = digits(20, 2), offsetMinutes = digits(22, 2);
        if ((text[19] != '+' && text[19] != '-') || offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0
            || offsetMinutes > 59)
            return std::nullopt;
        // The offset is how far the written clock is ahead of UTC, so it is subtracted at the end:
        // "+0200" gives 7200, and 10:05 becomes 08:05 UTC.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (text[19] == '-' ? -1 : 1);
    }
    // Days since 1970-01-01 of a proleptic Gregorian date.
    int y = month <= 2 ? year - 1 : year;
    // Years are counted from March here, with January and February belonging to the year before,
    // so a leap day falls at the end of its year. An era is 400 such years, which always have
    // 146097 days.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yearOfEra = y - era * 400;
    // For 2026-12-16 the month index is 9, so this is 275 + 15 = 290. With era 5 and year 26 of
    // it, dayOfEra is 9786 and days is 20803.
    int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    long long days = (long long)era * 146097 + dayOfEra - 719468;
    // The sum is made in integers and converted once. "2026-12-16T10:05:00+0200" gives 20803 *
    // 86400 + 36300 - 7200 = 1797408300.
    double seconds = double(days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds);
    return Date::fromTimeIntervalSince1970(seconds);
}

} // namespace

std::optional<Date> Utils::dateFromDateTimeString(std::string_view text)
{
    // A miss here does not mean the text is invalid; the formatters below have the last word. Both
    // paths read a time without an offset as UTC and must stay in agreement.
    if (auto date = parseCanonicalFeedTime(text))
        return date;
    // One parser per pattern: each is locked on its own, so concurrent callers never see another
    // caller's pattern.
    static const DateFormatter plain("yyyy-MM-dd'T'HH:mm:ss", TimeZone::utc(), PosixLocale);
    static const DateFormatter zulu("yyyy-MM-dd'T'HH:mm:ss'Z'", TimeZone::utc(), PosixLocale);
    static const DateFormatter offset("yyyy-MM-dd'T'HH:mm:ssZ", TimeZone::utc(), PosixLocale);
    return parseFirst({&plain, &zulu, &offset}, text);
}

// Unlike dateFromDateTimeString, a time without an offset is read in the device's zone, so the
// same text can give a different instant there.
std::optional<Date> Utils::dateWithREIS2DateString(std::string_view text)
{
    TimeZone device = TimeZone::device();
    DateFormatter plain("yyyy-MM-dd'T'HH:mm:ss", device, PosixLocale);
    DateFormatter offset("yyyy-MM-dd'T'HH:mm:ssZ", device, PosixLocale);
    return parseFirst({&plain, &offset}, text);
}

std::optional<Date> Utils::dateWithoutTime(std::optional<Date> date)
{
    if (!date)
        return std::nullopt;
    return homeCalendar().startOfDay(*date);
}

long Utils::differenceInDays(Date from, Date toDate)
{
    return homeCalendar().daysBetween(from, toDate);
}

int Utils::getFlightType(Date date)
{
    // The clock is read once, so both limits are measured from the same instant. They are elapsed
    // seconds, not calendar days, and a date in the past also gives 1.
    Date now = Date::now();
    if (date < now.addingTimeInterval(86400))
        return 1;
    if (date < now.addingTimeInterval(604800))
        return 2;
    return 3;
}

bool Utils::twoHoursOrLessBetweenNowAndDate(Date date)
{
    // There is no lower limit, so a date already past gives true as well.
    return date < Date::now().addingTimeInterval(7200);
}

// --- Device --------------------------------------------------------------------------------------

void Utils::setScreenInfo(double height, bool isTablet)
{
    s_screenHeight.store(height);
    s_isTablet.store(isTablet);
}

// With height 0, before setScreenInfo or without a screen, all five size tests are false. At 667
// the first three are true, and the 5.5 and exact 4 inch tests are false.
bool Utils::isGreaterThenOrEqual4InchScreen() { return s_screenHeight.load() >= 568; }
bool Utils::isGreaterThen4InchScreen() { return s_screenHeight.load() > 568; }
bool Utils::isGreaterThenOrEqual4_7InchScreen() { return s_screenHeight.load() >= 667; }
bool Utils::isGreaterThenOrEqual5_5InchScreen() { return s_screenHeight.load() >= 736; }
bool Utils::is4InchScreen() { return std::fabs(s_screenHeight.load() - 568) < 0.001; }
bool Utils::isIpad() { return s_isTablet.load(); }

// Compares the SystemVersion constant, not the running system, so the answer is fixed for the
// build: "8.0" passes both this test and the next.
bool Utils::isiOS7()
{
    static const bool answer = versionAtLeast(SystemVersion, "7.0");
    return answer;
}

bool Utils::isiOS8()
{
    static const bool answer = versionAtLeast(SystemVersion, "8.0");
    return answer;
}

// --- Text ----------------------------------------------------------------------------------------

std::string Utils::replaceHtmlEntities(std::string_view text)
{
    static constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"&#34;", "\""}, {"&#quot;", "\""}, {"&#39;", "'"},        {"&#apos;", "'"},
        {"&#160;", " "}, {"&#nbsp;", " "},  {"&#180;", "\u00B4"}, {"&#acute;", "\u00B4"},
        // Ampersands last, so "&#38;#39;" becomes "&#39;" and is not decoded twice.
        {"&#38;", "&"},  {"&#amp;", "&"},
    };
    std::string result(text);
    // Each pair is applied to the whole text before the next one, so the order of the table
    // matters.
    for (auto [entity, character] : entities)
        replaceAll(result, entity, character);
    // Trimming comes last so that spaces decoded from "&#160;" at either end go too.
    return trimmingWhitespaceAndNewlines(result);
}

bool Utils::validateEmail(std::string_view text)
{
    // Dotted local part or quoted string, "@", then a dotted domain name or a bracketed IPv4 address.
    static const char16_t* const pattern =
        uR"((?:[a-z0-9!#$%\&'*+/=?^_`{|}~\-]+(?:\.[a-z0-9!#$%\&'*+/=?^_`{|}~\-]+)*)"
        uR"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
        uR"(@(?:(?:[a-z0-9](?:[a-z0-9\-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9\-]*[a-z0-9])?)"
        uR"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\]))";
    // Compiled once and shared, while each call makes its own matcher, which holds the state of a
    // match. If compiling fails the pointer stays null and every address is refused.
    static const std::unique_ptr<icu::RegexPattern> compiled = [] {
        UParseError parseError;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> regex(icu::RegexPattern::compile(icu::UnicodeString(pattern), parseError, status));
        if (U_FAILURE(status))
            regex.reset();
        return regex;
    }();
    // No address is longer than 254 characters; the bound also keeps the match time small.
    if (!compiled || text.empty() || text.size() > 254)
        return false;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    // The pattern lists only lower-case letters. The root locale keeps the result independent of
    // the user's language; Turkish rules would turn "I" into a dotless i.
    input.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    // matches() needs the whole input to fit, so text around a valid address makes it fail. The
    // status is tested first because the matcher may be null after an error.
    return U_SUCCESS(status) && matcher->matches(status) && U_SUCCESS(status);
}

// -1 stands for less than a minute. 0 and anything below -1 fall through to the "no data" text.
std::string Utils::formatWaitingTimeInSecurity(long minutes)
{
    if (minutes == -1)
        return formatCount(foundation::localizedString("home.wait.time.less.than.minute"), minutes);
    if (minutes == 1)
        return formatCount(foundation::localizedString("home.wait.time.minutes.singular"), minutes);
    if (minutes >= 2)
        return formatCount(foundation::localizedString("home.wait.time.minutes.plural"), minutes);
    return foundation::localizedString("home.wait.time.no.data");
}

// --- Unused by the system, kept for completeness ---------------------------------------------------

std::optional<Date> Utils::getDate(std::string_view text)
{
    DateFormatter parser("dd-MM-yyyy HH:mm", TimeZone::device(), PosixLocale);
    return parser.date(text);
}

// Parsed and formatted in the same zone, so the clock time normally comes out as written:
// "16-12-2026 10:05" gives "10:05".
std::string Utils::getTime(std::string_view text)
{
    std::optional<Date> date = getDate(text);
    if (!date)
        return {};
    return DateFormatter("HH:mm", TimeZone::device()).string(*date);
}

std::string Utils::getTimeUpd(std::string_view text)
{
    std::string time = getTime(text);
    return time.empty() ? "--" : time;
}

// The zone matters even for minutes: 10:05 UTC is minute 35 in a zone at +05:30.
int Utils::getMins(Date date)
{
    return foundation::Calendar::gregorian(TimeZone::device()).components(date).minute;
}

foundation::Date Utils::homeDayStart(int day, foundation::Date now)
{
    return homeCalendar().startOfDay(now, day);
}
