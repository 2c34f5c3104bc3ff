#pragma once
// The phone shopping list: the marked products of every store with their store title, a swipe or
// the note button removes one, a bar empties all, and the list is shared by mail. Rows are read
// again from the store on every appearance and change. Main thread only; make it with std::make_shared.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/DutyFreeBaseViewController.h"

#include <memory>
#include <optional>
#include <string>

class DutyFreeShoppingListViewController : public DutyFreeBaseViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate,
                                           public ui::ActionSheetDelegate {
public:
    explicit DutyFreeShoppingListViewController(std::string nibName = "DutyFreeShoppingListViewController");

    // The type of the screen that opened the list; used only when a row's product is added again.
    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }

    // Reads the rows from the store: every item whose JSON holds an object with a key, with its
    // "store_type" and "store_id" added. Unreadable items are skipped but still counted.
    void reloadProductList();
    const foundation::Array& productsArray() const { return m_productsArray; }

    // The text shared for `buttonIndex`: a store line and a product line per row, HTML-escaped
    // and broken with "<br/>" for mail (0), plain with "\n" otherwise.
    std::string shareText(int buttonIndex) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void closeClick();
    void shareClick();
    void emptyNoteClick();
    void noteClick(ui::Button& sender) override;

    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

    // Outlets.
    std::shared_ptr<ui::Label> noteLabel, countProducts;
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Button> emptyButton, shareButton;
    std::shared_ptr<ui::View> emptyButtonView, arrivalHeaderView, departureHeaderView;
    std::shared_ptr<ui::ImageView> noteImage;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForFooterInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

private:
    void listChanged();

    long m_storeType = 0;
    bool m_isAlcohol = false;
    foundation::Array m_productsArray;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// The builder of the interface file "DutyFreeShoppingListViewController".
void registerDutyFreeShoppingListViewControllerNib();

// Lets the catalogue screens open the shopping list and the allowances.
void registerShoppingListAndQuotas();
