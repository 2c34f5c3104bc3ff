#pragma once
// The tablet's panel of train or bus trips, both directions side by side (to the airport on the
// left, from it on the right) for the stop chosen in its search field, today or tomorrow, each
// direction one trip list with its deviation notices, further pages and transfer pages.
// Main thread only; made from the interface file "iPadTrafficView" and owned by the hub's layout.
// Its requests live in its two lists and are cancelled when the view is freed; the hub and the
// page are not owned.

#include "core/iPadSwitch.h"
#include "core/iPadTabViewController.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "transport/TrafficRequestDelegate.h"
#include "transport/TrafficStationSearchCriteria.h"
#include "transport/TravelProposalList.h"
#include "transport/iPadAutocompleteView.h"
#include "transport/iPadTrafficCellDelegate.h"
#include "transport/iPadTrafficNoData.h"

#include <memory>
#include <optional>
#include <string>

class iPadTrafficView : public ui::View,
                        public TrafficRequestDelegate,
                        public iPadSwitchDelegate,
                        public iPadTrafficCellDelegate,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::TextFieldDelegate {
public:
    static constexpr const char* NibName = "iPadTrafficView";
    static constexpr ui::Size LayoutSize{768, 800};
    // The foot of the routes area.
    static constexpr double RoutesBottom = 754;
    // A reply leaving fewer shown rows than this asks for a further page.
    static constexpr std::size_t PageThreshold = 15;
    // The tags of the to-table, of the footer's label, and of the heading columns.
    static constexpr int ToTableTag = 1, FooterLabelTag = 1;
    static constexpr int HeaderDepTag = 1, HeaderTrainTag = 2, HeaderBusTag = 3, HeaderRemarksTag = 4,
                         HeaderArrivalTag = 5;

    explicit iPadTrafficView(ui::Rect frame = {});
    ~iPadTrafficView() override;

    // The layout "iPadTrafficView": outlets connected, awakeFromNib run.
    static std::shared_ptr<iPadTrafficView> loadFromNib();
    void awakeFromNib();

    // Not owned.
    void setMDelegate(iPadTrafficNoData* hub) { mDelegate = hub; }
    iPadTrafficNoData* delegate() const { return mDelegate; }
    void setParent(iPadTabViewController* page) { parent = page; }

    // Saves the stop of the type shown so far, clears the search and the tables, and searches the
    // saved stop of the new type (cancelling a search under way), or shows that none is saved.
    void setTrains(bool trains);
    bool trains() const { return m_trains; }
    // Searches both directions for the saved stop; ignored while any of the four requests is held.
    void getTravel();
    // Cancels the four held requests, then searches anew (a chosen stop, the day switch).
    void restartTravel();
    bool isSearching() const;
    // The saved stop of the current type.
    TrafficStationSearchCriteria& criteria() { return m_trains ? criteriaTrain : criteriaBus; }

    void clearTables();
    void clearSearch();
    // A stop search places the indicator over the routes area, a travel search over the to-table.
    void showIndicator(bool show, bool isAutocomplete);
    // A text is shown when forced or when both directions are empty; nothing shows the tables.
    void showNoDataText(const std::optional<std::string>& text, bool forced);
    // true for the to-table, false for the from-table.
    void updateRoutes(bool toQXA);
    void requestAdditionalTravels(bool toQXA);
    // Forgets a request that either list holds, cancelling it.
    void releaseRequest(TrafficRequest* request);
    foundation::Date getStartDate() const;
    static foundation::DateComponents componentsOfDate(foundation::Date date);
    static foundation::Date roundDownToNearsetQuarter(foundation::Date date);
    bool loadTrafficSearchCriteria();
    bool saveTrafficSearchCriteria();

    // Actions of the interface.
    void onlyAirportSwitchChanged(ui::Switch& sender);
    void searchFieldValueChanged(ui::TextField& sender);
    void switchChanged(iPadSwitch* sender) override;

    // TrafficRequestDelegate
    void responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data) override;
    void trafficNoData(TrafficRequest* request) override;
    void wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error) override;

    // iPadTrafficCellDelegate
    void trafficCellWithIndex(int index, bool fromQXA, bool clicked) override;

    // Tables: one section, the shown trips of the table's direction.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

    // The stop field.
    bool textFieldShouldBeginEditing(ui::TextField* field) override { return true; }
    bool textFieldShouldReturn(ui::TextField* field) override;

    // State.
    const TravelProposalList& listToQXA() const { return m_listTo; }
    const TravelProposalList& listFromQXA() const { return m_listFrom; }
    bool emptyTo() const { return m_emptyTo; }
    bool emptyFrom() const { return m_emptyFrom; }
    iPadSwitch* switchDay() const { return m_switchDay.get(); }
    TravelSearch currentSearch(bool fromQXA) const;

    TrafficStationSearchCriteria criteriaTrain;
    TrafficStationSearchCriteria criteriaBus;

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::TextField> fieldSearch;
    std::shared_ptr<iPadAutocompleteView> viewAutocomplete;
    std::shared_ptr<ui::Label> labelAirport;
    std::shared_ptr<ui::Switch> switchAirport;
    std::shared_ptr<ui::View> viewDayButtons;
    std::shared_ptr<ui::View> viewRoutes;
    std::shared_ptr<ui::View> viewTables;
    std::shared_ptr<ui::TableView> tableToQXA;
    std::shared_ptr<ui::TableView> tableFromQXA;
    std::shared_ptr<ui::View> viewHeaderToQXA;
    std::shared_ptr<ui::View> viewHeaderFromQXA;
    std::shared_ptr<ui::View> viewFooterToQXA;
    std::shared_ptr<ui::View> viewFooterFromQXA;
    std::shared_ptr<ui::Label> labelTrafficTo, labelTo, labelToQXA;
    std::shared_ptr<ui::Label> labelTrafficFrom, labelFrom, labelFromQXA;
    std::shared_ptr<ui::Label> labelDestinationToQXA;
    std::shared_ptr<ui::Label> labelDestinationFromQXA;
    std::shared_ptr<ui::Label> labelNoData;
    std::shared_ptr<ui::View> viewIndicator;
    std::shared_ptr<ui::View> viewIndicatorBar;
    std::shared_ptr<ui::View> viewBusPrices;

private:
    TravelProposalList& listOf(bool toQXA) { return toQXA ? m_listTo : m_listFrom; }
    ui::TableView* tableOf(bool toQXA) const { return (toQXA ? tableToQXA : tableFromQXA).get(); }
    ui::View* footerOf(bool toQXA) const { return (toQXA ? viewFooterToQXA : viewFooterFromQXA).get(); }
    void removeFooter(bool toQXA);
    void placeHeadings();
    void closeKeyboard();
    void showAutocomplete(bool shown);
    // Sets the drop-down's type to the current one and hands it the text.
    void handAutocomplete(const std::string& text);
    std::string type() const { return m_trains ? "train" : "bus"; }

    bool m_trains = true;
    TravelProposalList m_listTo;
    TravelProposalList m_listFrom;
    bool m_emptyTo = false;
    bool m_emptyFrom = false;
    std::unique_ptr<iPadSwitch> m_switchDay;
    iPadTrafficNoData* mDelegate = nullptr;
    iPadTabViewController* parent = nullptr;

public:
    // Set by the interface file; last, so they let go before any other member.
    foundation::ScopedDelegation tableToDelegation;
    foundation::ScopedDelegation tableFromDelegation;
    foundation::ScopedDelegation fieldDelegation;
    foundation::ScopedDelegation autocompleteDelegation;
};

// The builder of the interface file "iPadTrafficView".
void registeriPadTrafficViewNib();
