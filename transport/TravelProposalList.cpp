/*
 * Keeps one list of trips in step with two kinds of network request. A search or a further page
 * starts a travel request; its reply is merged into the full list, and any deviation ids found
 * there start a second request, whose notices are stored by line name. Replies are accepted only
 * from the request currently held, so a replaced one changes nothing. Merging fills just the full
 * list: the caller must then run rebuildShown, because further pages, scrolling and the paging
 * test read the filtered list.
 */
#include "transport/TravelProposalList.h"

#include "core/Utils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Whitespace.h"
#include "transport/TrafficRequest.h"
#include "transport/TrafficStationSearchCriteria.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

using foundation::Date;
using foundation::Value;

namespace {

const foundation::Calendar& homeCalendar()
{
    // Built on the first call and then kept, so the home time zone is read once.
    static const foundation::Calendar calendar = foundation::Calendar::gregorian(Utils::homeTimeZone());
    return calendar;
}

// A number of the reply; texts, lists and dictionaries count as missing.
std::optional<long> numberOf(const Value& value)
{
    if (value.isInteger() || value.isReal())
        return long(value.integerValue());
    return std::nullopt;
}

// A text of the reply read as a code, key or time: without the white space and line ends around
// it; nothing for an empty text or another type.
std::optional<std::string> valueText(const Value& value)
{
    const std::string* text = value.string();
    if (!text)
        return std::nullopt;
    std::string trimmed = foundation::trimmingWhitespaceAndNewlines(*text);
    return trimmed.empty() ? std::nullopt : std::optional(std::move(trimmed));
}

// A deviation id as the platform writes a number or a text; nothing for other types.
std::optional<std::string> idText(const Value& id)
{
    // Texts and numbers end up in the same form, so "12", 12 and 12.0 all give "12" and count as
    // one id later.
    if (id.isString())
        return valueText(id);
    if (id.isInteger())
        return std::to_string(id.integerValue());
    if (id.isReal()) {
        const double number = id.doubleValue();
        if (!std::isfinite(number))
            return std::nullopt;
        // Whole numbers below 1e15 are printed through an integer, since "%g" keeps six digits and
        // would turn 1234567 into 1.23457e+06. Beyond that bound, and for fractions, "%g" is used.
        if (number == std::trunc(number) && std::fabs(number) < 1e15)
            return std::to_string(std::int64_t(number));
        char text[32];
        std::snprintf(text, sizeof text, "%g", number);
        return text;
    }
    return std::nullopt;
}

// The journey-planner paths; the placeholders are the stop's id, name and district, and the time.
const char* transferPath(std::string_view type, bool fromQXA)
{
    if (type == "bus")
        return fromQXA ? "Mellom/Fra/(2350301)Zarvik Lufthavn [buss] (Brattmo)/til/(%1)%2 (%3)/etter/%4?aso=|transport=1,2"
                       : "Mellom/Fra/(%1)%2 (%3)/til/(2350301)Zarvik Lufthavn [buss] (Brattmo)/etter/%4?aso=|transport=1,2";
    // Every type other than "bus" gets the train path.
    return fromQXA ? "Mellom/Fra/(2350350)Zarvik Lufthavn [alle tog] (Brattmo)/til/(%1)%2 (%3)/etter/%4?aso=|transport=4,6"
                   : "Mellom/Fra/(%1)%2 (%3)/til/(2350350)Zarvik Lufthavn [alle tog] (Brattmo)/etter/%4?aso=|transport=4,6";
}

} // namespace

TravelProposalList::TravelProposalList(Layout layout, TrafficRequestDelegate* delegate)
    : mLayout(layout)
    , mDelegate(delegate)
{
}

TravelProposalList::~TravelProposalList()
{
    cancel();
}

// --- Rules ---------------------------------------------------------------------------------------

Date TravelProposalList::startTime(Date now, int offsetDay)
{
    const foundation::Calendar& calendar = homeCalendar();
    // Today starts from the current moment, another day from that day's home-zone start, so the
    // date parts already belong to the right day before the time is overwritten.
    foundation::DateComponents parts = calendar.components(offsetDay == 0 ? now : Utils::homeDayStart(offsetDay, now));
    parts.second = 0;
    if (offsetDay == 0) {
        // Lowers the minute to 0, 15, 30 or 45: 10:14 becomes 10:00, 10:44 becomes 10:30 and 10:52
        // becomes 10:45.
        parts.minute = parts.minute > 44 ? 45 : parts.minute >= 30 ? 30 : parts.minute < 15 ? 0 : 15;
    } else {
        parts.hour = 0;
        parts.minute = 1;
    }
    return calendar.date(parts).value_or(now);
}

int TravelProposalList::dayOfDate(Date date)
{
    return homeCalendar().components(date).day;
}

std::optional<Date> TravelProposalList::readTime(const Value& value)
{
    const auto text = valueText(value);
    if (!text)
        return std::nullopt;
    static const foundation::DateFormatter plain("yyyy-MM-dd'T'HH:mm:ss", Utils::homeTimeZone(), foundation::PosixLocale);
    static const foundation::DateFormatter offset("yyyy-MM-dd'T'HH:mm:ssZ", Utils::homeTimeZone(),
                                                  foundation::PosixLocale);
    // The form without an offset is tried first and read in the home zone; the offset form is
    // tried only when that fails.
    if (auto date = plain.date(*text))
        return date;
    return offset.date(*text);
}

bool TravelProposalList::isAirportService(long transportation, std::string_view type)
{
    // Narrower than the kinds recordOf accepts: of bus kinds 1 and 2 only 1 passes, of train kinds
    // 4 and 6 only 4.
    return type == "bus" ? transportation == 1 : transportation == 4;
}

bool TravelProposalList::isShown(const TravelRecord& record, std::string_view type, bool airportOnly)
{
    return !airportOnly || isAirportService(record.transportation, type);
}

std::string TravelProposalList::travelTime(const TravelRecord& record)
{
    const long seconds = long(record.arrivalTime.timeIntervalSince(record.departureTime));
    char text[32];
    // Left-over seconds are cut, not rounded: 3,950 seconds give "01:05".
    std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 3600, (seconds % 3600) / 60);
    return text;
}

namespace {

// Splits at each comma and keeps empty parts, so "A,,B" gives three parts and an empty text gives
// one empty part.
std::vector<std::string> splitLines(const std::string& names)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = names.find(',', from);
        parts.push_back(names.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            return parts;
        from = comma + 1;
    }
}

} // namespace

bool TravelProposalList::hasDeviation(const TravelRecord& record, const DeviationTexts& texts)
{
    if (!record.lineNames)
        return false;
    // Names are compared exactly. That works because both the record's names and the keys of the
    // notices went through valueText, which trims them.
    for (const std::string& name : splitLines(*record.lineNames))
        if (texts.contains(name))
            return true;
    return false;
}

std::optional<std::string> TravelProposalList::deviationMessage(const TravelRecord& record, const DeviationTexts& texts)
{
    if (!record.lineNames)
        return std::nullopt;
    std::string message;
    for (const std::string& name : splitLines(*record.lineNames)) {
        auto text = texts.find(name);
        if (text == texts.end())
            continue;
        if (!message.empty())
            message += "\n\n";
        message += text->second;
    }
    // When none of the lines has a notice this is an empty text, not nullopt.
    return message;
}

std::string TravelProposalList::transferAddress(const TravelSearch& search, const TrafficStationSearchCriteria& stop,
                                                const TravelRecord& record)
{
    // Escaped here as whole segments; the web page's own escape keeps existing escapes, so a "/",
    // "?" or "#" of a name cannot end its segment.
    const std::string fields[] = {foundation::escapeQueryComponent(stop.stopId),
                                  foundation::escapeQueryComponent(stop.stopName),
                                  foundation::escapeQueryComponent(stop.stopDistrict),
                                  Utils::getStringDateForTravel(record.departureTime)};
    std::string path;
    for (const char* p = transferPath(search.type, search.fromQXA); *p; ++p) {
        // The template is walked once and inserted fields are not scanned again. Otherwise an
        // escape such as "%20" inside a name would be taken for the placeholder "%2". Looking at
        // p[1] stays within the literal, which ends in a null character.
        if (*p == '%' && p[1] >= '1' && p[1] <= '4') {
            path += fields[p[1] - '1'];
            ++p;
        } else {
            path += *p;
        }
    }
    return foundation::localizedString("transit.transfer.url.prefix", "") + path;
}

bool TravelProposalList::isAtEnd(double visibleHeight, double contentHeight, double contentOffset)
{
    // The comparison is strict: with 500 visible of 1200, offset 700 gives false and 701 gives
    // true. Content shorter than the view counts as at its end from offset 0.
    return visibleHeight > contentHeight - contentOffset || contentOffset > contentHeight;
}

// --- Requests ------------------------------------------------------------------------------------

void TravelProposalList::drop(std::shared_ptr<TrafficRequest>& request)
{
    if (!request)
        return;
    // The member is emptied before cancel runs, so a callback made during the cancel no longer
    // finds the request current. The local pointer keeps this list's share of the request until
    // cancel returns.
    auto gone = std::move(request);
    request.reset();
    gone->cancel();
}

void TravelProposalList::cancel()
{
    drop(mTravelRequest);
    drop(mDeviationRequest);
}

void TravelProposalList::startTravel(const TravelSearch& search, const std::string& stopId, Date time, int count)
{
    // Only one travel request is held at a time, so a new search and a further page both replace
    // whatever is still running.
    drop(mTravelRequest);
    const std::string date = Utils::getStringDateForTravel(time);
    mTravelRequest = count > 0 ? TrafficRequest::initWithDelegate(mDelegate, stopId, date, search.fromQXA, count)
                               : TrafficRequest::initWithDelegate(mDelegate, stopId, date, search.fromQXA);
}

void TravelProposalList::search(const TravelSearch& search, const std::string& stopId, Date now, int count)
{
    drop(mDeviationRequest);
    // With append off, the next reply clears the old rows. Until it arrives they stay in place.
    mIsAppend = false;
    mPaging = false;
    // Kept for the reply, because merge drops departures before this time.
    mSearchStart = startTime(now, search.offsetDay);
    startTravel(search, stopId, mSearchStart, count);
}

bool TravelProposalList::requestFurtherPage(const TravelSearch& search, const std::string& stopId, int count)
{
    // The old row count is also the index of the first row a further page would add, which
    // scrollTarget uses later. It is noted even when no request goes out.
    mLastShown = long(mData.size());
    mPaging = false;
    mIsAppend = true;
    if (mData.empty())
        return false;
    if (!foundation::Reachability::isInternetReachable())
        return false;
    // Counts from the last shown row, not the last of the full list: if the filter hides
    // everything after 14:10, the request asks from 14:11.
    startTravel(search, stopId, mData.back().departureTime.addingTimeInterval(60), count);
    return true;
}

bool TravelProposalList::isCurrentTravel(const TrafficRequest* request) const
{
    // The null check matters: without it a null request would match when no request is held.
    return request && request == mTravelRequest.get();
}

bool TravelProposalList::isCurrentDeviation(const TrafficRequest* request) const
{
    return request && request == mDeviationRequest.get();
}

// --- Replies -------------------------------------------------------------------------------------

bool TravelProposalList::holds(Date departure, Date arrival) const
{
    // Only the two times are compared, so trips on different lines with equal departure and
    // arrival count as one.
    return std::any_of(mAllData.begin(), mAllData.end(), [&](const TravelRecord& record) {
        return record.departureTime == departure && record.arrivalTime == arrival;
    });
}

std::optional<TravelRecord> TravelProposalList::recordOf(const Value& proposal, const TravelSearch& search, Date start,
                                                         int startDay, std::vector<std::string>& ids) const
{
    const auto departure = readTime(proposal["DepartureTime"]);
    const auto arrival = readTime(proposal["ArrivalTime"]);
    // A departure equal to the start is kept. The duplicate check also sees rows added earlier
    // from the same reply, since merge appends each record before reading the next proposal.
    if (!departure || !arrival || *departure < start || holds(*departure, *arrival) || dayOfDate(*departure) != startDay)
        return std::nullopt;
    const foundation::Array* stages = proposal["Stages"].array();
    if (!stages || stages->empty())
        return std::nullopt;
    std::size_t deciding = 0;
    // A first stage with kind 0, or without a kind, does not decide; the second one does. Stages
    // of kinds 0 and 4 thus make a train trip with kind 4, and one such stage alone is rejected.
    if (numberOf((*stages)[0]["Transportation"]).value_or(0) == 0) {
        if (stages->size() < 2)
            return std::nullopt;
        deciding = 1;
    }
    const long transportation = numberOf((*stages)[deciding]["Transportation"]).value_or(0);
    const bool kindFits = search.type == "bus" ? (transportation == 1 || transportation == 2)
                                               : (search.type == "train" && (transportation == 4 || transportation == 6));
    if (!kindFits)
        return std::nullopt;

    TravelRecord record;
    record.departureTime = *departure;
    record.arrivalTime = *arrival;
    record.transportation = transportation;
    // Every stage counts here, including a skipped first one.
    record.transfer.assign(1, stages->size() >= 2 ? '1' : '0');
    if (auto name = valueText((*stages)[deciding]["LineName"]))
        record.lineName = std::move(*name);
    std::string names;
    for (const Value& stage : *stages) {
        if (auto name = valueText(stage["LineName"])) {
            if (!names.empty())
                names += ',';
            names += *name;
        }
        // Ids are collected from all stages, but only once the proposal has passed every check, so
        // rejected trips ask for no notices.
        if (const foundation::Array* deviations = stage["Deviations"].array())
            for (const Value& deviation : *deviations)
                if (auto id = idText(deviation["ID"]))
                    ids.push_back(std::move(*id));
    }
    if (!names.empty())
        record.lineNames = std::move(names);
    return record;
}

void TravelProposalList::merge(const Value& reply, const TravelSearch& search, Date searchStart,
                               std::vector<std::string>* deviationIds)
{
    if (!mIsAppend) {
        mAllData.clear();
        // A new search's rows are not checked against the last search's notices.
        mDeviations.clear();
    }
    mIsAppend = false;
    mPaging = false;
    // Read after the clearing above, so a new search starts at its own start time and an appended
    // page at the last departure in the full list. It is taken once: rows added below do not move
    // the window.
    const Date start = mAllData.empty() ? searchStart : mAllData.back().departureTime;
    const int startDay = dayOfDate(start);
    const Value& proposals = reply.isDictionary() ? reply["TravelProposals"] : reply;
    const foundation::Array* list = proposals.array();
    // A reply without a list adds nothing, yet a new search has already emptied the full list by
    // now.
    if (!list)
        return;
    std::vector<std::string> ids;
    for (const Value& proposal : *list) {
        if (auto record = recordOf(proposal, search, start, startDay, ids)) {
            mAllData.push_back(std::move(*record));
            // Paging is turned on only by a row that was really added, so a page that brings
            // nothing new ends the chain of further pages.
            mPaging = true;
        }
    }
    if (deviationIds)
        *deviationIds = std::move(ids);
}

TravelProposalList::TravelOutcome TravelProposalList::travelReply(const TrafficRequest* request, const Value& reply,
                                                                  const TravelSearch& search)
{
    if (!isCurrentTravel(request))
        return TravelOutcome::Ignored;
    // Released before the merge, so the same request is no longer current and a second reply from
    // it is ignored.
    mTravelRequest.reset();
    std::vector<std::string> ids;
    merge(reply, search, mSearchStart, &ids);
    // The set removes repeats and sorts as text: "7", "12", "12" are sent as "12,7".
    const std::set<std::string> unique(ids.begin(), ids.end());
    if (unique.empty())
        return TravelOutcome::Finished;
    std::string joined;
    for (const std::string& id : unique) {
        if (!joined.empty())
            joined += ',';
        joined += id;
    }
    drop(mDeviationRequest);
    mDeviationRequest = TrafficRequest::initWithDeviationString(mDelegate, joined);
    return TravelOutcome::DeviationRequested;
}

void TravelProposalList::mergeDeviations(const Value& reply)
{
    // Cleared before the reply is checked, so one that is not a list leaves no notices.
    mDeviations.clear();
    const foundation::Array* notices = reply.array();
    if (!notices)
        return;
    for (const Value& notice : *notices) {
        const foundation::Array* lines = notice["lines"].array();
        // A notice is filed under its first line only and is skipped when that line has no name.
        const auto line = lines && !lines->empty() ? valueText((*lines)[0]["lineName"]) : std::nullopt;
        if (!line)
            continue;
        const std::string lead = notice["lead"].stringValue();
        // A later notice for the same line replaces the earlier one.
        mDeviations[*line] = mLayout == Layout::Phone ? notice["header"].stringValue() + "\n\n " + lead : lead;
    }
}

bool TravelProposalList::deviationReply(const TrafficRequest* request, const Value& reply)
{
    if (!isCurrentDeviation(request))
        return false;
    mDeviationRequest.reset();
    mergeDeviations(reply);
    return true;
}

bool TravelProposalList::travelNoData(const TrafficRequest* request)
{
    if (!isCurrentTravel(request))
        return false;
    mTravelRequest.reset();
    // Set back with the rows, so no stale row index remains for scrollTarget.
    mLastShown = 0;
    clear();
    return true;
}

bool TravelProposalList::travelFailed(const TrafficRequest* request)
{
    if (!isCurrentTravel(request))
        return false;
    mTravelRequest.reset();
    return true;
}

bool TravelProposalList::deviationFailed(const TrafficRequest* request)
{
    if (!isCurrentDeviation(request))
        return false;
    // The rows and the notices already held stay.
    mDeviationRequest.reset();
    return true;
}

// --- Finishing step ------------------------------------------------------------------------------

void TravelProposalList::rebuildShown(std::string_view type, bool airportOnly)
{
    // The full list is left untouched and its order kept, so changing the filter needs no new
    // request.
    mData.clear();
    for (const TravelRecord& record : mAllData)
        if (isShown(record, type, airportOnly))
            mData.push_back(record);
}

std::optional<long> TravelProposalList::scrollTarget(long visibleRows)
{
    const long shown = long(mData.size());
    // When the noted row has fewer rows after it than fit in view, the target moves up to fill the
    // view: with 12 rows, 5 visible and row 10 noted, it becomes 7. With 3 rows it becomes -2, and
    // nothing is scrolled.
    if (mLastShown <= shown && shown - mLastShown < visibleRows)
        mLastShown = shown - visibleRows;
    if (mLastShown >= 0 && mLastShown < shown)
        return mLastShown;
    return std::nullopt;
}

bool TravelProposalList::wantsFurtherPage(std::size_t threshold) const
{
    // An empty shown list never asks for more, since requestFurtherPage needs a last shown
    // departure to continue from.
    return mPaging && !mData.empty() && mData.size() < threshold;
}

void TravelProposalList::clear()
{
    // Notices, flags and running requests are not touched.
    mAllData.clear();
    mData.clear();
}
