#pragma once
// The phone's stop drop-down under the train and bus screen's stop field: runs the operator's stop
// search for the typed text, lists the usable stops and hands the chosen one to its screen.
// Main thread only. It owns its running search (replacing or destroying the view cancels it);
// the screen is not owned and clears itself as delegate before it goes away.

#include "platform/foundation/ScopedDelegation.h"
#include "transport/TrafficRequest.h"
#include "transport/TrafficStationSearchCriteria.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <string_view>

// What the drop-down uses of the screen that holds it (the phone train and bus screen).
class AutocompleteViewDelegate {
public:
    virtual ~AutocompleteViewDelegate() = default;
    // Shows (true) or hides the screen's busy overlay.
    virtual void showIndicator(bool show) = 0;
    // The screen's no-connection state.
    virtual void noInternet() = 0;
    // Saves the screen's record and asks for travel proposals to its stop.
    virtual void getTravel() = 0;
    // "train" or "bus".
    virtual std::string trafficType() const = 0;
    // The screen's message label and its activity indicator (either may be null).
    virtual ui::Label* noDataLabel() = 0;
    virtual ui::ActivityIndicatorView* loadingIndicator() = 0;
    // The record the chosen stop is written into.
    virtual TrafficStationSearchCriteria& trafficSearchCriteria() = 0;
};

class AutocompleteView : public ui::View,
                         private ui::TableViewDataSource,
                         private ui::TableViewDelegate,
                         private TrafficRequestDelegate {
public:
    static constexpr const char* CellIdentifier = "AutocompleteCell";
    static constexpr double RowHeight = 40;

    // As the screen's interface file makes it: a table filling the view over a background button,
    // the list empty.
    static std::shared_ptr<AutocompleteView> fromInterfaceFile(ui::Rect frame);
    explicit AutocompleteView(ui::Rect frame = {});
    ~AutocompleteView() override;

    // Runs a stop search for `text` when it has 3 characters or more (the old one is cancelled).
    void setSearchString(std::string text);
    const std::string& searchString() const { return mSearch; }

    AutocompleteViewDelegate* mDelegate() const { return m_delegate; }
    void setMDelegate(AutocompleteViewDelegate* delegate) { m_delegate = delegate; }

    // The offered places, in reply order.
    const foundation::Array& mData() const { return m_data; }
    const TrafficRequestRef& mRequest() const { return m_request; }

    // Outlets.
    const std::shared_ptr<ui::TableView>& mTable() const { return m_table; }
    const std::shared_ptr<ui::Button>& mBackground() const { return m_background; }

    // A place is not offered when its lower-cased name contains a word of the drop list of the
    // setting "TrafficCurrentKey" ("bus": tog, trikk, t-bane, ferge, #; else buss instead of tog).
    static bool isDropped(std::string_view name, std::string_view trafficCurrentKey);
    // The two texts of a row: the typed text, then the rest of the name and "(district)" when there
    // is one. A name that does not begin with the typed text (letter case folded) shows whole, with
    // nothing in front of it.
    struct RowTexts {
        std::string typed;
        std::string rest;
    };
    static RowTexts rowTexts(std::string_view name, std::string_view district, std::string_view typed);
    // The stop id of a place's "ID" (a number or digits) in decimal; "" when it has none.
    static std::string stopIdText(const foundation::Value& id);

    // The rules the tablet drop-down shares with this one.
    // A text is searched from its third character on.
    static bool isSearchable(std::string_view text);
    // Logs "TRAIN_STATION_SEARCH" or "BUS_STATION_SEARCH" with the text as "SEARCH_TERM".
    static void logSearch(bool train, const std::string& text);
    // The places of a stop-search reply that are offered: named and not dropped, in reply order.
    static foundation::Array offeredPlaces(const foundation::Value& reply, std::string_view trafficCurrentKey);
    // The setting "TrafficCurrentKey" as it stands.
    static std::string trafficCurrentKey();
    // Fills a row's labels with its texts: the typed text (tag 1) sized to itself, then the rest
    // and district (tag 2, shown) right after it, sized to itself.
    static void fillRow(ui::TableViewCell& cell, const foundation::Value& place, const std::string& typed);
    // Writes the chosen place into a record: stop id, name and district.
    static void fillCriteria(TrafficStationSearchCriteria& record, const foundation::Value& place);

private:
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data) override;
    void wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error) override;

    void dropRequest();
    void showNoResults();

    std::shared_ptr<ui::TableView> m_table;
    std::shared_ptr<ui::Button> m_background;
    std::string mSearch;
    foundation::Array m_data;
    TrafficRequestRef m_request;
    AutocompleteViewDelegate* m_delegate = nullptr;
    foundation::ScopedDelegation m_tableDataSource;
    foundation::ScopedDelegation m_tableDelegate;
};

// The builder of the interface file "AutocompleteCell" (see AutocompleteCellNib.cpp).
void registerAutocompleteCellNib();
