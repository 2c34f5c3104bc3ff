#pragma once
// What the phone and tablet screens of shops or restaurants do alike around their list model: the
// outlets of the list and its message, the area tabs, the list shown, the shop-list request's
// outcome and the table's row count and height. Main thread only; a base of the screen, living
// and dying with it.

#include "core/Shop.h"
#include "core/TaggedButton.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/ShopListModel.h"
#include "shopping/ShopRequestDelegate.h"

#include <memory>
#include <vector>

class ShopListScreen : public ShopRequestDelegate, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // `shopsPerRow` shops share one table row of `rowHeight`.
    ShopListScreen(bool isShop, int shopsPerRow, double rowHeight);
    ~ShopListScreen() override;
    ShopListScreen(const ShopListScreen&) = delete;
    ShopListScreen& operator=(const ShopListScreen&) = delete;

    bool isShop() const { return mIsShop; }
    // The area tab with the tag (2, 3, 4), or nullptr.
    virtual TaggedButton* tab(int tag) const = 0;

    // ShopRequestDelegate: a report lists the selected area again (the first when none is
    // selected); a failed transfer says so.
    void shopRequest(ShopRequest* request, bool success) override;
    void loginFailedShopRequest(ShopRequest* request) override;

    // Rows of the one section; an empty list with nothing loading says there is no data.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    const std::vector<ShopRef>& data() const { return m_data; }
    void setData(std::vector<ShopRef> data) { m_data = std::move(data); }
    const ShopRequestRef& mRequest() const { return m_model.request(); }
    const ShopListModel& model() const { return m_model; }

    // Outlets, set by the interface file.
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Button> mQuotasButton;
    std::shared_ptr<ui::Label> mNoInternet;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;

protected:
    // Captions and markers of the tabs.
    void setTabTexts();
    // Selects `selected` alone among the tabs; nullptr selects none.
    void selectTab(const TaggedButton* selected);
    // The selected tab, or nullptr.
    TaggedButton* selectedTab() const;
    // Lists the stored records of the area `marker`.
    void listArea(int marker);
    // The allowances button and the tabs are locked while a first load runs; the spinner shows it.
    void watchControls();
    // Lets go of the list's outlets and of the controls the model locks.
    void releaseListOutlets();
    // Shows the localized message of `key` in place of the list.
    void showMessage(const char* key);
    void logOpened() const;

    const bool mIsShop;
    std::vector<ShopRef> m_data;
    ShopListModel m_model;

private:
    const int m_shopsPerRow;
    const double m_rowHeight;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};
