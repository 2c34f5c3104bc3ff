#pragma once
// The tablet's list of tracked flights, presented over the flight screen: one row per flight, an
// edit mode that removes flights, sharing a flight as a text message where one can be sent, and
// booking references edited in the rows; it follows the store's saves while open and tells its
// delegate which flight was removed. Main thread only; made with std::make_shared; the delegate is
// not owned and the store observer ends with the list.

#include "core/MyFlight.h"
#include "core/iPadBaseViewController.h"
#include "flights/iPadMyFlightsListDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class iPadMyFlightsLisController : public iPadBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    // The flight screen passes "iPadMyFlightsLisController".
    explicit iPadMyFlightsLisController(std::string nibName = "iPadMyFlightsLisController");

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;

    void closeButtonAction();
    void editButtonAction();

    // Keeps a copy; once the view is loaded the no-flights text shows exactly when it is empty.
    void setMyFlightsArray(std::vector<MyFlightRef> myFlightsArray);
    const std::vector<MyFlightRef>& myFlightsArray() const { return mMyFlightsArray; }
    iPadMyFlightsListDelegate* delegate() const { return mDelegate; }
    void setDelegate(iPadMyFlightsListDelegate* delegate) { mDelegate = delegate; }
    bool editing() const { return _editing; }

    // --- Table ---
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    bool canEditRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView,
                                                                ui::IndexPath indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style,
                            ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // The row buttons' actions; the button's tag is its row. A tag past the list does nothing.
    void _removeMyFlight(ui::Button& sender);
    void _shareMyFlight(ui::Button& sender);

    void _contextDidChangedNotification(const foundation::Notification& notification);
    void _checkUpdatedMyFligtsWithNotification(const foundation::Notification& notification);

    // Outlets, connected by the interface file.
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Label> noFlightsLabel;
    std::shared_ptr<ui::Button> editButton;

private:
    // The flight at a button's row, or nullptr when the row is past the list.
    MyFlightRef flightAtTag(const ui::Button& sender) const;
    // A table reload on the next turn of the main queue, after the save in progress has finished.
    void reloadLater();

    std::vector<MyFlightRef> mMyFlightsArray;
    iPadMyFlightsListDelegate* mDelegate = nullptr;
    bool _editing = false;
    // Set while the list is read again after a save: reading drops finished flights, whose own
    // saves come back here before the read is over.
    bool mRereading = false;
    foundation::ObserverTokenRef mSaveToken;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// The builder of the interface file "iPadMyFlightsLisController" (see iPadMyFlightsLisControllerNib.cpp).
void registeriPadMyFlightsLisControllerNib();
