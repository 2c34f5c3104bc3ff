#pragma once
// The phone departures and arrivals board: the stored flights of one day and one direction, kept
// fresh by hour windows of the flight feed, narrowed by a text filter, with a day picker and row
// actions that track a flight. Main thread only; the feed's completion notice, posted on a feed
// worker, is handed over to the main thread while the worker waits.
//
// Windows are whole hours as the feed counts them (`TimeFrom` hours before now, `TimeTo` after);
// each finished window makes the board read the whole day from the store again, and a short list
// may ask for the next window (paging).

#include "core/Flight.h"
#include "core/LoadFlightsOperation.h"
#include "core/MenuItemViewController.h"
#include "core/NewCustomSearchBar.h"
#include "core/NewCustomSearchBarDelegate.h"
#include "flights/FlightsViewDatePicker.h"
#include "flights/TappedFlight.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FlightsViewController : public MenuItemViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public NewCustomSearchBarDelegate,
                              public ui::ActionSheetDelegate {
public:
    // Made with std::make_shared; its view comes from the interface file "FlightsView".
    FlightsViewController();
    ~FlightsViewController() override;

    // --- Hour windows (pure; the shared rules are BoardWindow's) ---
    // Whether the feed's window (`fromTime` hours before now to `toTime` hours after) reaches into
    // the home-zone day `currentDay` days from now's day.
    static bool windowHoldsDay(int fromTime, int toTime, int currentDay, foundation::Date now);

    // --- Appearance ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;

    // --- Loading ---
    // Today, the direction in force, what the store holds, and a fresh window when reachable.
    void fullReload();
    // The end of the window starting at `start`; kept as `finish`.
    int getTimeTo();
    void dataParserOperationDidFinish(const foundation::Notification& notification);
    void awakeFromSleep();
    void airportsWereUpdated();
    void updateContentWithSelectedDate(foundation::Date date);
    void departuresClick();
    void arrivalsClick();
    // The index of the first row not earlier than now; 0 when there is none.
    int getRowForCurrentDeparture();

    // --- Day picker and buttons ---
    void showDatePickerClick();
    void animateDateView(bool show);
    void configDatePicker();
    // Puts the button's picture to the right of its title.
    void updateLayoutButton(ui::Button& button);
    // Presents the future-flight entry modally.
    void futureFlightsClick();

    // --- Rows and filter ---
    void _filterFlightsWithString(const std::string& text);
    void _configureSearchBar();
    void _keyboardWillShow(const foundation::Notification& notification);
    void _keyboardWillHide(const foundation::Notification& notification);

    // --- State ---
    const std::vector<FlightRef>& dataArray() const { return mDataArray; }
    // The flights of the chosen day and direction (nullopt: none stored); re-applies the filter.
    void setDataArray(std::optional<std::vector<FlightRef>> flights);
    const std::vector<FlightRef>& filteredData() const { return mFilteredData; }
    foundation::Date selectedDate() const { return mSelectedDate; }
    void setSelectedDate(foundation::Date date) { mSelectedDate = date; }
    const std::string& filterString() const { return mFilterString; }
    int currentDay() const { return mCurrentDay; }
    int start() const { return mStart; }
    int finish() const { return mFinish; }
    bool paging() const { return mPaging; }
    bool scrollToCurrentTime() const { return mScrollToCurrentTime; }
    int flightIndexClicked() const { return mFlightIndexClicked; }
    bool isDepartures() const;
    const std::shared_ptr<LoadFlightsOperation>& operation() const { return mOperation; }
    // Cancels the current operation unless it is the same one.
    void setOperation(std::shared_ptr<LoadFlightsOperation> operation);

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;
    std::shared_ptr<ui::Button> departuresButton;
    std::shared_ptr<ui::View> depHeadersView;
    std::shared_ptr<ui::View> arrHeadersView;
    std::shared_ptr<ui::View> dataContainerView;
    std::shared_ptr<NewCustomSearchBar> customSearchBarView;
    std::shared_ptr<ui::Button> datePickerButton;
    std::shared_ptr<FlightsViewDatePicker> flightViewDatePicker;
    std::shared_ptr<ui::Button> backButton;

    // --- Table ---
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // --- Alerts, the add-flight sheet and the search bar ---
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
    bool customSearchBarShouldBeginEditing(NewCustomSearchBar* searchBar) override;
    bool customSearchBarShouldEndEditing(NewCustomSearchBar* searchBar) override;
    using NewCustomSearchBarDelegate::customSearchBar;
    void customSearchBar(NewCustomSearchBar* searchBar, const std::string& textDidChange) override;
    // The clear button and the cancel button empty the field, and the whole list comes back.
    bool customSearchBarShouldClear(NewCustomSearchBar* searchBar) override;
    void customSearchBarDidCancel(NewCustomSearchBar* searchBar) override;

private:
    void requestWindow(int fromTime, int toTime);
    void requestDirectionWindow();
    // The window of a day chosen in the picker: sets start and finish, returns the end.
    int dayChangeWindowEnd();
    void finishedWindow(bool success);
    void showLoadError();
    void showRowAlert(const std::string& messageKey);
    void fillCell(ui::TableViewCell& cell, Flight& flight);
    void scrollToRow(int row, bool animated);
    void animateHeaders(bool departures);
    void refreshHome();

    std::shared_ptr<LoadFlightsOperation> mOperation;
    std::vector<FlightRef> mDataArray;
    std::vector<FlightRef> mFilteredData;
    std::string mFilterString;
    foundation::Date mSelectedDate;
    int mCurrentDay = 0;
    int mStart = 1;
    int mFinish = 0;
    bool mPaging = true;
    bool mScrollToCurrentTime = false;
    int mFlightIndexClicked = -1;
    // The row the add-flight sheet was opened for.
    std::optional<TappedFlight> mTapped;

    foundation::ObserverTokenRef mKeyboardShowToken;
    foundation::ObserverTokenRef mKeyboardHideToken;
    foundation::ObserverTokenRef mAwakeToken;
    foundation::ObserverTokenRef mDataToken;
    foundation::ObserverTokenRef mAirportsToken;
    foundation::ScopedDelegation mTableDelegation;
    foundation::ScopedDelegation mSearchBarDelegation;
    foundation::ScopedDelegation mSheetDelegation;
};

// The builder of the interface file "FlightsView" (see FlightsViewNib.cpp).
void registerFlightsViewNib();
