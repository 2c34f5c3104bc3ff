/*
 * Feeds the firm list from the stored rows and opens the notice behind the information button. The
 * constructor registers both interface files, the screen's and the row's, so they can be found
 * when the view and its cells are built. After that the table asks this class for the row count,
 * the height and the cells, which ServiceCell fills from one stored row each.
 */
#include "transport/ServicesViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/services/Analytics.h"
#include "transport/ServiceCell.h"

using foundation::localizedString;

ServicesViewController::ServicesViewController(std::string nibName)
    : MenuItemViewController(std::move(nibName))
{
    registerServicesViewNib();
    registerServiceCellNib();
}

void ServicesViewController::viewWillAppear(bool animated)
{
    MenuItemViewController::viewWillAppear(animated);
    services::Analytics::logEvent("CAR_RENTAL_SCREEN_OPENED");
}

std::shared_ptr<TitleLabel> ServicesViewController::labelTitle()
{
    // Asking for the view loads it; before that the outlets are still null.
    view();
    return titleLabel();
}

std::shared_ptr<ui::Button> ServicesViewController::infoButton()
{
    view();
    return mInfoButton;
}

void ServicesViewController::setData(foundation::Array rows)
{
    // The rows are stored before the reload because the table reads them back through the data
    // source methods. Without a table yet, they simply wait in mData.
    mData = std::move(rows);
    if (tableServices)
        tableServices->reloadData();
}

void ServicesViewController::infoTap()
{
    showAlert(localizedString("alert.taxi.title"), false, localizedString("alert.taxi.message"), 0,
              localizedString("ok"), std::nullopt);
}

int ServicesViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(mData.size());
}

std::shared_ptr<ui::TableViewCell> ServicesViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 ui::IndexPath indexPath)
{
    return ServiceCell::forRow(tableView, this, mData.at(std::size_t(indexPath.row)));
}

double ServicesViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ServiceCell::Height;
}
