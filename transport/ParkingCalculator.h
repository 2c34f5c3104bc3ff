#pragma once
// The parking price calculator: one calculator request per car park for a stay, the price each reply
// gives its zone, and the count of outstanding parking requests that drives the loading indicator.
// Main thread only; owned by the screen or view that shows the prices, with the service it sends through.

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "transport/ParkingZoneTable.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ProxyService;
class SoapRequest;

class ParkingCalculator {
public:
    // The car parks as the calculator numbers them; the zone is the number minus 1100.
    static constexpr std::string_view CarParkNumbers[] = {"1100", "1101", "1102", "1103", "1104",
                                                          "1105", "1106", "1107", "1110", "1111"};
    static constexpr std::string_view Filter = "ServicePrice";
    static constexpr std::string_view DateFieldPattern = "dd.MM.yyyy, HH:mm";

    // One zone's price as a reply gave it: "1234,-".
    struct Price {
        std::size_t zone = 0;
        std::string text;
        bool operator==(const Price&) const = default;
    };

    // The car parks a run asks for: all ten by default (the tablet passes its nine).
    explicit ParkingCalculator(std::span<const std::string_view> carParks = CarParkNumbers);

    // Yes when a reply is a calculator reply: its first row has fewer than two entries. An empty reply
    // is none (a price list with no rows).
    static bool isCalculatorReply(const ParkingReplyRows& rows);

    // A run for the stay from `start` to `end`: the last run's open requests are cancelled and taken
    // off the count, every price becomes "-", one request per car park is sent and counted, and the
    // usage event is logged. The dates are sent as given, in the airport's zone.
    void generatePrices(ProxyService& service, foundation::Date start, foundation::Date end);

    // A calculator reply read by name ("P-Hus_No", "SumPris"): the zone and price it gives, also kept.
    // Nothing (and nothing kept) for a reply lacking either, holding a non-number, or naming a car
    // park this calculator does not ask for.
    std::optional<Price> applyReply(const ParkingReplyRows& rows);
    // The price shown for a zone position: "-" until a reply of the current run gives one.
    const std::string& price(std::size_t zone) const;
    // The zone positions of the car parks, in the order they are sent.
    const std::vector<std::size_t>& zones() const { return mZones; }

    // The count of parking requests sent and not yet ended (the price list's too).
    int activeRequestsCount() const { return mActiveRequestsCount; }
    void requestSent(int count = 1);
    // One request ended with a reply or a failure. Yes when this brought the count to 0, the one
    // moment the loading indicator stops; the count never goes below 0.
    bool requestEnded();
    // The service is gone: nothing is outstanding any more.
    void disconnected();

    // The stay's dates as the date fields show them, in the airport's zone.
    static std::string dateFieldText(foundation::Date date);
    // The zone the dates are shown and sent in: the airport's.
    static foundation::TimeZone zone();

private:
    std::vector<std::string> mCarParks;
    std::vector<std::size_t> mZones;
    std::vector<std::string> mPrices;   // by zone position
    std::vector<std::weak_ptr<SoapRequest>> mLastRun;   // requests keep themselves alive
    int mActiveRequestsCount = 0;
};
