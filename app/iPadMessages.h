#pragma once
// The tablet's list of airport messages, shown in a popover by the side menu: one row a message in
// the order given, or a no-data line when there is none. Main thread only; make it with
// std::make_shared.

#include "core/Notification.h"
#include "core/iPadBaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class iPadMessages : public iPadBaseViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double Width = 320;
    static constexpr double Height = 480;

    explicit iPadMessages(std::string nibName = "iPadMessages");

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;

    // The messages to list, given by the side menu.
    void setArrayData(std::vector<NotificationRef> data);
    const std::vector<NotificationRef>& arrayData() const { return m_arrayData; }

    // Outlets, connected by the interface file "iPadMessages".
    std::shared_ptr<ui::Label> labelTitle;
    std::shared_ptr<ui::Label> labelNoData;
    std::shared_ptr<ui::TableView> tableMessages;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

private:
    std::vector<NotificationRef> m_arrayData;

public:
    // Set by the interface file; last, so they let go before any other member.
    foundation::ScopedDelegation tableMessagesDelegation;
};

// The builder of the interface file "iPadMessages" (see iPadMessagesNib.cpp).
void registeriPadMessagesNib();
