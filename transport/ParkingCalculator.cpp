/*
 * Turns a stay into one request per car park and each reply into a price for a zone position. The
 * constructor fixes the car parks; a run sets every price back to "-", sends the requests and
 * counts those that started; replies then fill in prices one at a time. Prices are indexed by zone
 * position, not by sending order. Applying a reply leaves the count alone, so the caller also has
 * to report each end through requestEnded.
 */
#include "transport/ParkingCalculator.h"

#include "core/Utils.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Whitespace.h"
#include "platform/services/Analytics.h"
#include "transport/ProxyService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int FirstCarPark = 1100;

std::optional<std::string_view> field(const ParkingReplyRows& rows, std::string_view name)
{
    for (const auto& row : rows)
        for (const auto& [key, text] : row)
            if (key == name)
                return text;
    return std::nullopt;
}

// The whole-number part of a decimal text ("1234.50" is 1234), white space and line ends around it
// ignored; nothing for any other text.
std::optional<int> wholeNumber(std::string_view outside)
{
    const std::string text = foundation::trimmingWhitespaceAndNewlines(outside);
    double value = 0;
    // Parsing stops at the first character that does not fit, so the test against the end refuses
    // "12 kr" and "12,50". The fixed format takes no exponent: "1e3" stops at the "e" and is
    // refused too.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // The range is checked before the cast, because converting a double that int cannot hold is
    // undefined.
    double whole = std::trunc(value);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(whole);
}

} // namespace

ParkingCalculator::ParkingCalculator(std::span<const std::string_view> carParks)
{
    // Only car parks that name a zone position are asked for.
    for (auto number : carParks) {
        auto house = wholeNumber(number);
        if (!house || *house < FirstCarPark || *house - FirstCarPark >= int(ParkingZoneTable::PositionCount))
            continue;
        // The two lists grow together, so the same index in both means the same car park.
        // Positions may have gaps: "1107" gives 7 and "1110" gives 10.
        mCarParks.emplace_back(number);
        mZones.push_back(std::size_t(*house - FirstCarPark));
    }
    mPrices.assign(ParkingZoneTable::PositionCount, std::string(ParkingZoneTable::NoPrice));
}

bool ParkingCalculator::isCalculatorReply(const ParkingReplyRows& rows)
{
    return !rows.empty() && rows.front().size() < 2;
}

void ParkingCalculator::generatePrices(ProxyService& service, foundation::Date start, foundation::Date end)
{
    // Replies of the last run must not price this stay: its open requests end here, uncounted.
    for (const auto& weak : mLastRun)
        if (auto request = weak.lock(); request && request->cancel() && mActiveRequestsCount > 0)
            --mActiveRequestsCount;
    mLastRun.clear();
    mPrices.assign(ParkingZoneTable::PositionCount, std::string(ParkingZoneTable::NoPrice));
    service.setTimeZone(zone());
    for (const auto& number : mCarParks) {
        auto request = service.authorizeWithQualification(std::string(ParkingZoneTable::Facility), number, start, end,
                                                          std::string(Filter));
        // A request that was not made is neither remembered nor counted, so the count does not
        // wait for an end that will not come.
        if (!request)
            continue;
        mLastRun.push_back(request);
        requestSent();
    }
    services::Analytics::logEvent("PARKING_CALCULATOR_USED");
}

std::optional<ParkingCalculator::Price> ParkingCalculator::applyReply(const ParkingReplyRows& rows)
{
    auto house = field(rows, "P-Hus_No");
    auto sum = field(rows, "SumPris");
    if (!house || !sum)
        return std::nullopt;
    auto number = wholeNumber(*house);
    auto amount = wholeNumber(*sum);
    if (!number || !amount)
        return std::nullopt;
    long zone = long(*number) - FirstCarPark;
    if (zone < 0 || std::find(mZones.begin(), mZones.end(), std::size_t(zone)) == mZones.end())
        return std::nullopt;
    // Car park "1103" with the sum "1234.50" gives zone 3 and "1234,-". The index is in range
    // because mZones holds only positions below PositionCount.
    Price price{std::size_t(zone), std::to_string(*amount) + ",-"};
    mPrices[price.zone] = price.text;
    return price;
}

const std::string& ParkingCalculator::price(std::size_t zone) const
{
    static const std::string none(ParkingZoneTable::NoPrice);
    // The reference points into mPrices: a later reply changes its text, so copy it if it must
    // last beyond the next run.
    return zone < mPrices.size() ? mPrices[zone] : none;
}

void ParkingCalculator::requestSent(int count)
{
    mActiveRequestsCount += count;
}

bool ParkingCalculator::requestEnded()
{
    // An end that arrives after disconnected() finds the count at 0 and is not reported as the
    // last one again.
    if (mActiveRequestsCount <= 0)
        return false;
    return --mActiveRequestsCount == 0;
}

void ParkingCalculator::disconnected()
{
    mActiveRequestsCount = 0;
}

std::string ParkingCalculator::dateFieldText(foundation::Date date)
{
    static const foundation::DateFormatter formatter(DateFieldPattern, zone());
    return formatter.string(date);
}

foundation::TimeZone ParkingCalculator::zone()
{
    return Utils::homeTimeZone();
}
