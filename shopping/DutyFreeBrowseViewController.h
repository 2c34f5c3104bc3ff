#pragma once
// What the categories and subcategories screens share: the store they browse, their title and
// store type, the outlets of their interface files, the one request they make, the list kept
// above the keyboard while they are shown, the shopping-list count on every appearance, and the
// back and search actions. Main thread only; make screens with std::make_shared. Freeing a screen
// cancels its request.

#include "core/BaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shopping/DutyFreeRequest.h"
#include "shopping/DutyFreeScreenParts.h"
#include "shopping/TableKeyboardFit.h"

#include <memory>
#include <string>
#include <vector>

class DutyFreeBrowseViewController : public BaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public DutyFreeRequestDelegate {
public:

    void setTitleName(std::string name) { m_titleName = std::move(name); }
    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }
    const std::string& storeID() const { return m_storeID; }

    // The title, the shopping-list title and count, the clear list and the no-result text.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backClick();
    virtual void openListClick() = 0;
    void searchAction();

    // Connects the outlets, the list's data source and delegate, and the back, list and search
    // buttons to the interface file's parts.
    void takeParts(const DutyFreeScreenParts::Parts& parts);

    // Outlets.
    std::shared_ptr<ui::TableView> mTable;
    std::shared_ptr<ui::Label> countProducts, noteLabel, noResultLabel;
    std::shared_ptr<ui::ImageView> note;
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;

protected:
    DutyFreeBrowseViewController(std::string nibName, std::string storeId);

    // A request with the screen as its delegate, kept until the screen is freed.
    DutyFreeRequest& newRequest();

    std::string m_storeID;
    std::string m_titleName;

private:
    long m_storeType = 0;
    DutyFreeRequestRef m_request;
    TableKeyboardFit m_keyboardFit;
    // Every request made, each cancelled as the screen goes.
    std::vector<foundation::ScopedDelegation> m_requestDelegations;
    foundation::ScopedDelegation mTableDelegation;
};
