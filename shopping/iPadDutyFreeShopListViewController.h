#pragma once
// The tablet's shopping-list panel inside the duty-free browser: the items filed under the
// departure ("ZarvikMain") and arrival ("ZarvikArr") store ids in two sections, a tap marks an item
// done, the note button or a swipe removes it, a bar empties the list, and the list is shared by
// mail (or text message where the device sends them). Main thread only; make it with
// std::make_shared. The host is not owned: it clears parentController before it goes away.

#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/DutyFreeBaseViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class iPadDutyFreeViewController;

class iPadDutyFreeShopListViewController : public DutyFreeBaseViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate,
                                           public ui::ActionSheetDelegate {
public:
    static constexpr const char* DepartureStoreId = "ZarvikMain";
    static constexpr const char* ArrivalStoreId = "ZarvikArr";
    static constexpr double FadeDuration = 0.4;
    static constexpr double MinimumRowHeight = 100;
    static constexpr double HeaderHeight = 24;

    explicit iPadDutyFreeShopListViewController(std::string nibName = "iPadDutyFreeShopListViewController");

    // The host screen, not owned.
    iPadDutyFreeViewController* parentController = nullptr;

    // Reads both stores' items, reloads the table and fades the panel in.
    void update();

    const foundation::Array& departureArray() const { return m_departureArray; }
    const foundation::Array& arrivaltArray() const { return m_arrivaltArray; }

    // A section's rows, header and store id, as the table shows them now.
    struct SectionData {
        const foundation::Array* rows;
        std::shared_ptr<ui::View> header;
        std::string storeId;
    };
    std::vector<SectionData> sectionDictionariesArray();

    // 3 for the only row, else 0 first, 2 last, 1 between.
    long getCellPositionType(ui::IndexPath indexPath);
    // A note or info button's tag: row + section × the larger store's row count.
    long tagByIndexPath(ui::IndexPath indexPath) const;
    // The row a tag stands for; nullopt when it names no row shown.
    std::optional<ui::IndexPath> indexPathByTag(long tag);

    // The shared text: per store a heading and a line per product, names and prices escaped.
    std::string shareText();

    void viewDidLoad() override;

    // Button actions.
    void closeClicked();
    void shareClicked();
    void emptyClicked();
    void infoClick(ui::Button& sender) override;
    void noteClick(ui::Button& sender) override;

    // The inherited share calls, with the usage event when the medium is there.
    void sendEmailwithSubject(const std::optional<std::string>& subject, const std::string& body);
    void sendSMSText(const std::string& text);

    // Outlets.
    std::shared_ptr<ui::TableView> shoppingListTable;
    std::shared_ptr<ui::View> departureHeaderView, arrivalHeaderView, emptyButtonView, viewForPopover;
    std::shared_ptr<ui::Button> emptyButton, shareButton;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCellEditingStyle style, ui::IndexPath indexPath) override;
    // The list is read again when a row's delete offer ends, so the tags follow the rows left.
    void didEndEditingRowAtIndexPath(ui::TableView& tableView, std::optional<ui::IndexPath> indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
    double heightForFooterInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

private:
    foundation::Array* rowsOf(int section);
    std::string storeIdOf(int section);
    // The lock record's keys of a row.
    foundation::Dictionary lockKeys(int section, const foundation::Value& product);
    bool isLocked(int section, const foundation::Value& product);
    // Takes the row off the list and the table; the host's count follows.
    void removeRow(ui::IndexPath indexPath);
    void retagVisibleCells();

    foundation::Array m_departureArray;
    foundation::Array m_arrivaltArray;
    bool m_isAlcohol = false;
    foundation::ScopedDelegation mTableDelegation;
};

// The builder of the interface file "iPadDutyFreeShopListViewController".
void registeriPadDutyFreeShopListViewControllerNib();
