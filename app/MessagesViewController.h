#pragma once
// The phone's list of airport messages, a child screen of the home: one row a message in the
// order given, or a no-data line when there is none; closed by its back button or by dragging its
// top bar. Main thread only; make it with std::make_shared.

#include "core/MenuItemViewController.h"
#include "core/Notification.h"
#include "core/TitleLabel.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class MessagesViewController : public MenuItemViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    MessagesViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The messages to list, given by the home before the screen shows.
    void setData(std::vector<NotificationRef> data);
    const std::vector<NotificationRef>& data() const { return m_data; }

    // Outlets, connected by the interface file "MessagesView".
    std::shared_ptr<ui::TableView> tableMessages;
    std::shared_ptr<TitleLabel> labelTitle;
    std::shared_ptr<ui::Label> labelNoData;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

private:
    std::vector<NotificationRef> m_data;

public:
    // Set by the interface file; last, so they let go before any other member.
    foundation::ScopedDelegation tableMessagesDelegation;
};

// The builder of the interface file "MessagesView" (see MessagesViewNib.cpp).
void registerMessagesViewNib();
