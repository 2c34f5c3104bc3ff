#pragma once
// The customs allowances on the phone: one row per allowance of the bundled "quotas.json", with a
// duty-free button under the list when opened from the shops list. Main thread only; make it with
// std::make_shared. The allowance list itself is read once per process and shared by every screen.

#include "core/BaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QuotasViewController : public BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    static constexpr double RowHeightPlain = 110;
    static constexpr double RowHeightWithAlternatives = 90;

    explicit QuotasViewController(std::string nibName = "QuotasViewController");

    // Shows the duty-free button and the shops' title (true) or neither; may come before the view.
    void setShowDutyFreeButton(bool show);
    bool showDutyFreeButton() const { return m_showDutyFreeButton; }

    // The allowances of the bundle file "quotas.json": loaded on first use, once, whatever thread
    // asks first; empty when the file is missing or unreadable. The list lives until the process ends.
    static const foundation::Array& quotasItems();
    // Tests: the next quotasItems() loads the file again (from the bundle and language then in
    // force); lists handed out earlier stay valid.
    static void resetQuotasItemsForTesting();
    // The allowances of one file; empty (and logged) when the path is missing or the file is no
    // JSON array.
    static foundation::Array readQuotasFile(const std::optional<std::filesystem::path>& path);
    // The current language's "<language>.lproj/quotas.json" when the bundle has one, else "quotas.json".
    static std::optional<std::filesystem::path> quotasFilePath();
    // The row height of an allowance: taller without alternatives.
    static double rowHeightForItem(const foundation::Value& item);

    void viewDidLoad() override;

    void closeClick();
    void dutyFreeClick();

    // Outlets.
    std::shared_ptr<ui::Label> mTitle;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::View> buttonView;
    std::shared_ptr<ui::Button> dutyFreeButton;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForFooterInSection(ui::TableView& tableView, int section) override;

private:
    void updateDutyFreeButtonStatus();

    bool m_showDutyFreeButton = false;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// The builder of the interface file "QuotasViewController".
void registerQuotasViewControllerNib();
