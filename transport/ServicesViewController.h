#pragma once
// The older phone list of taxi firms: one list of the rows it is given, each with its number and a
// call button, under a title and an information button that callers may show (it opens a notice).
// Main thread only; make it with std::make_shared with the interface file "ServicesView".

#include "core/MenuItemViewController.h"
#include "core/TitleLabel.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>

class ServicesViewController : public MenuItemViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    explicit ServicesViewController(std::string nibName);

    void viewWillAppear(bool animated) override;

    // The title label (the view is loaded on first use).
    std::shared_ptr<TitleLabel> labelTitle();
    // Hidden until a caller shows it (the view is loaded on first use).
    std::shared_ptr<ui::Button> infoButton();

    // Rows: dictionaries of "type", "title" and "phone"; the list shows them at once.
    void setData(foundation::Array rows);
    const foundation::Array& data() const { return mData; }

    // The taxi notice in an alert.
    void infoTap();

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // Outlets (connected by the interface file; reach them through the accessors above from outside).
    std::shared_ptr<ui::TableView> tableServices;
    std::shared_ptr<ui::Button> mInfoButton;

private:
    foundation::Array mData;

public:
    // Set by the interface file; last, so it lets go before any other member.
    foundation::ScopedDelegation tableDelegation;
};

// The builder of the interface file "ServicesView" (see ServicesViewNib.cpp).
void registerServicesViewNib();
