#pragma once
// The tablet's side menu: nine rows (flights, travel, restaurants, shopping, offers, messages, map,
// magazine, early booking) under a header, the chosen row marked, count badges on the messages and
// offers rows, and the messages list in a popover beside the menu. Every row but messages goes to
// the delegate (the container). Main thread only; the container owns it as a child controller.

#include "app/MenuControllerDelegate.h"
#include "app/iPadMenuCell.h"
#include "core/QXAPopOverController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

class iPadMenuViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::PopoverControllerDelegate {
public:
    static constexpr int NumberOfRows = 9;
    static constexpr int PromotionsRow = 4;
    static constexpr int MessagesRow = 5;
    // The badge: its text's width in a box this wide and one line high, plus the padding, never
    // narrower than the minimum.
    static constexpr double BadgeMeasureWidth = 50;
    static constexpr double BadgePadding = 8;
    static constexpr double BadgeMinimumWidth = 20;

    // The caption key and icon picture of each row.
    struct Row {
        const char* captionKey;
        const char* iconName;
    };
    static const Row& row(int index);

    // Interface file "iPadMenuViewController".
    iPadMenuViewController();
    ~iPadMenuViewController() override;

    void viewDidLoad() override;

    MenuControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(MenuControllerDelegate* delegate) { mDelegate = delegate; }

    // The count badges of the messages and offers rows; nullopt hides the badge.
    void updateMessagesBadge(const std::optional<std::string>& text);
    void updatePromotionsBadge(const std::optional<std::string>& text);
    // Shows the text in the cell's badge, as wide as the text needs, or hides the badge for nullopt.
    void updateCell(iPadMenuCell* cell, const std::optional<std::string>& badgeCound);

    // The row's cell while the table shows it.
    iPadMenuCell* cellForRow(int row);
    const std::shared_ptr<QXAPopOverController>& popover() const { return mPopover; }

    // --- Outlets (connected by the interface file) ---
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::View> headerView;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didDeselectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void popoverControllerDidDismissPopover(ui::PopoverController* popoverController) override;

private:
    // Opens the messages list beside the messages row, or closes it when it shows.
    void showMessages(iPadMenuCell& cell);

    MenuControllerDelegate* mDelegate = nullptr;
    std::shared_ptr<QXAPopOverController> mPopover;
    foundation::ScopedDelegation m_tableDelegation;
    foundation::ScopedDelegation m_popoverDelegation;
};

// The builder of the interface file "iPadMenuViewController" (see iPadMenuViewControllerNib.cpp).
void registeriPadMenuViewControllerNib();
