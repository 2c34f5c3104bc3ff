#pragma once
// The phone list of tracked flights: shows the stored list at once, refreshes it through a
// MyFlightsManager while the network is reachable (and again on every wake), drops a flight that
// is over as its fresh data arrives, deletes flights in edit mode and opens a flight's detail
// pages. Main thread only; made with std::make_shared. When it goes, its manager goes too (replies
// in flight still reach the store) and the notice "MyFlightViewControllerDealloc" makes every
// tracked-flight row forget it.

#include "core/MenuItemViewController.h"
#include "core/MyFlight.h"
#include "core/RemoveButton.h"
#include "flights/MyFlightsCellDelegate.h"
#include "flights/MyFlightsManager.h"
#include "flights/MyFlightsManagerDelegate.h"
#include "flights/NotificationSwitcherView.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <optional>
#include <vector>

class MyFlightViewController : public MenuItemViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public MyFlightsManagerDelegate,
                               public MyFlightsCellDelegate {
public:
    // Its view comes from the interface file "MyFlightView".
    MyFlightViewController();
    ~MyFlightViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;

    // A new refresh pass when the network is reachable.
    void awakeFromSleep();
    // The edit button's action: toggles the edit mode of the button, the screen and the table.
    void editClick();
    // Deletes the flight of the row the button belongs to.
    void removeMyFlight(RemoveButton& button);
    // After a reply for the request's flight: removes the first row of that flight that is over.
    void smoothDelete(MyFlightsRequest* request);
    void setEditSelected(bool) override {}

    void myFlightsManager(MyFlightsManager& manager, MyFlightsRequest* withMyFlightRequest, bool responce) override;

    // --- State ---
    const std::vector<MyFlightRef>& data() const { return mData; }
    MyFlightsManager* myManager() const { return mMyManager.get(); }
    bool allEditing() const { return mAllEditing; }

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Button> editButton;
    std::shared_ptr<ui::Label> textNoFlight;
    std::shared_ptr<NotificationSwitcherView> notificationSwitcherView;

    // --- Table ---
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                            ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                                ui::IndexPath indexPath) override;
    bool shouldIndentWhileEditingRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }

private:
    void startRefresh();
    // Installs a new list: the row `deletedRow` slides out when the list lost exactly that one row,
    // else the table reloads; either way it reloads again once the slide is over.
    void showList(std::vector<MyFlightRef> flights, std::optional<int> deletedRow = std::nullopt);
    // Removes the row's flight from the store and shows the list read again (without the finished
    // flights when `dropFinished`).
    void removeRow(int row, bool dropFinished);
    // The row the button's cell shows now; the button's own index only when it is in no cell of
    // the table (the indices are written when rows are filled and go stale as rows slide up).
    int rowOfButton(const RemoveButton& button) const;

    std::vector<MyFlightRef> mData;
    std::unique_ptr<MyFlightsManager> mMyManager;
    bool mAllEditing = false;
    foundation::ObserverTokenRef mAwakeToken;
    foundation::ScopedDelegation mTableDelegation;
};

// The builder of the interface file "MyFlightView" (see MyFlightViewNib.cpp).
void registerMyFlightViewNib();
