#pragma once
// The phone screen of train or bus trips between the airport and a chosen stop: the stop field with
// its drop-down of the operator's stops, to or from the airport, today or tomorrow, airport-only,
// and a list of trips with their transfer pages and deviation notices, paged as it is scrolled.
// Main thread only; make it with std::make_shared. It owns its requests (through its trip list)
// and cancels them when a new search replaces them and when it is freed, so a reply never reaches
// a screen that is gone.

#include "core/MenuItemViewController.h"
#include "core/TaggedButton.h"
#include "core/TitleLabel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "transport/AutocompleteView.h"
#include "transport/TrafficRequestDelegate.h"
#include "transport/TrafficStationSearchCriteria.h"
#include "transport/TravelProposalList.h"

#include <memory>
#include <string>

class TrafficViewController : public MenuItemViewController,
                              public TrafficRequestDelegate,
                              public AutocompleteViewDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::TextFieldDelegate {
public:
    static constexpr const char* CellIdentifier = "TrafficCell";
    static constexpr double RowHeight = 44;
    // The columns of a row, which the headings follow: each as wide as its longest text in either
    // language ("Regional train"), with room between them.
    struct Column {
        double x, width;
    };
    static constexpr Column DepartureColumn{8, 46}, TypeColumn{60, 90}, TravelTimeColumn{154, 38},
        ArrivalColumn{268, 46};
    // The slot of a row's two buttons as the cell lays it out (x and width of the transfer button).
    static constexpr double ButtonSlotX = 194;
    static constexpr double ButtonSlotWidth = 30;
    // Row tags of the cell.
    static constexpr int DepartureTag = 11, TypeTag = 12, ArrivalTag = 13, TravelTimeTag = 14, TransferTag = 15,
                         DeviationTag = 16;
    // The frame of the message page's link button.
    static constexpr ui::Rect MessageButtonFrame{30, 409, 260, 37};

    // `nibName` "TrafficView"; `type` "train" or "bus". Nothing loads before the view does.
    TrafficViewController(std::string nibName, std::string type);
    ~TrafficViewController() override;

    const std::string& type() const { return mType; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Lets go of the outlets, the record and the drop-down (the view is being dropped).
    void viewDidUnload();
    // Back to the home screen, or out of a modal presentation.
    void dismissController() override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    // Actions of the interface.
    void refreshClick();
    void toFromClick(ui::Button& button);
    void dayClick(ui::Button& button);
    void airportSwitch();
    void doSearch();
    void devButtonClick();
    void buttonPressed(ui::View& view);
    void transferClick(TaggedButton& button);
    void deviationClick(TaggedButton& button);
    void toggleToFromButtons(bool fromQXA);
    void toggleDayButtons(bool today);

    // What the drop-down uses (and the screen's own states).
    void showIndicator(bool show) override;
    void noInternet() override;
    void getTravel() override;
    std::string trafficType() const override { return mType; }
    ui::Label* noDataLabel() override { return mNoData.get(); }
    ui::ActivityIndicatorView* loadingIndicator() override { return mLoading.get(); }
    TrafficStationSearchCriteria& trafficSearchCriteria() override { return mTrafficSearchCriteria; }
    void clearMessages();
    void setStationName(const std::string& name);

    // TrafficRequestDelegate: travel and deviation replies of the list's current requests.
    void responseTrafficDidReceived(TrafficRequest* request, const foundation::Value& data) override;
    void trafficNoData(TrafficRequest* request) override;
    void wrongTrafficResponse(TrafficRequest* request, const std::optional<foundation::Error>& error) override;

    // The table: one row a shown trip.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

    // The stop field.
    void textFieldDidBeginEditing(ui::TextField* field) override;
    bool textFieldShouldReturn(ui::TextField* field) override;

    // State.
    bool mFromQXA() const { return m_fromQXA; }
    int mOffsetDay() const { return m_offsetDay; }
    bool mAirportTrain() const { return m_airportTrain; }
    const std::string& mTravelID() const { return m_travelID; }
    const TravelProposalList& list() const { return m_list; }
    TravelProposalList& list() { return m_list; }
    TravelSearch currentSearch() const;
    // Rows shown before the finishing step asks for a further page: 14, 11 or 7 by screen height.
    static std::size_t pageThreshold();

    // Outlets, connected by the interface file "TrafficView".
    std::shared_ptr<TitleLabel> mTitle;
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::View> mLoadView;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;
    std::shared_ptr<ui::Label> mNoConnection;
    std::shared_ptr<ui::Label> mNoData;
    std::shared_ptr<ui::View> mLoadFooter; // its label has tag 50
    std::shared_ptr<ui::Button> mDevButton;
    std::shared_ptr<ui::Button> refreshButton;
    std::shared_ptr<ui::TextField> textField;
    std::shared_ptr<ui::Button> toButton;
    std::shared_ptr<ui::Button> fromButton;       // tag 21
    std::shared_ptr<ui::Button> todayButton;      // tag 42
    std::shared_ptr<ui::Button> tomorrowButton;
    std::shared_ptr<ui::Switch> airportSwitcher;  // tag 11 inside the view with tag 1
    std::shared_ptr<ui::Label> onlyAirportTextLabel;
    std::shared_ptr<ui::Label> tableHeaderDepLabel;
    std::shared_ptr<ui::Label> tableHeaderTypeLabel;
    std::shared_ptr<ui::Label> tableHeaderRemarksLabel;
    std::shared_ptr<ui::Label> tableHeaderArrivalLabel;
    std::shared_ptr<AutocompleteView> mAutocomplete;

    // The finishing step after a merged reply: the footer goes, the filter pass shows the rows,
    // the list scrolls to the last shown row and a short list asks for a further page.
    void finish();

private:
    void setTexts();
    void placeSwitch();
    void filterPass();
    void furtherPage(int count);
    void removeFooter();
    void closeKeyboard();
    long visibleRows() const;
    void fillCell(ui::TableViewCell& cell, int row) const;
    const TravelRecord* recordForMarker(const TaggedButton& button) const;
    void _keyboardWillShow(const foundation::Notification& notification);
    void _keyboardWillHide(const foundation::Notification& notification);

    std::string mType;
    bool m_fromQXA = false;
    int m_offsetDay = 0;
    bool m_airportTrain = false;
    TrafficStationSearchCriteria mTrafficSearchCriteria;
    std::string m_travelID;
    TravelProposalList m_list;
    foundation::ObserverTokenRef mKeyboardShowToken;
    foundation::ObserverTokenRef mKeyboardHideToken;

public:
    // Set by the interface file and viewDidLoad; last, so they let go before any other member.
    foundation::ScopedDelegation tableDelegation;
    foundation::ScopedDelegation fieldDelegation;
    foundation::ScopedDelegation autocompleteDelegation;
};

// The builders of the interface files "TrafficView" and "TrafficCell".
void registerTrafficViewNib();
void registerTrafficCellNib();
