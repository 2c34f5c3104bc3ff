/*
 * Carries the common life of a screen that browses one store. The interface file's builder passes
 * its views to takeParts, which has to happen before viewDidLoad, since that uses the outlets. A
 * derived screen then starts its fetch through newRequest and gets the answer as the request's
 * delegate. Appearing and disappearing are paired: one starts the keyboard fitting, the other
 * stops it.
 */
#include "shopping/DutyFreeBrowseViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "shopping/DutyFreeBaseViewController.h"
#include "shopping/DutyFreeNavigation.h"

DutyFreeBrowseViewController::DutyFreeBrowseViewController(std::string nibName, std::string storeId)
    : BaseViewController(std::move(nibName))
    , m_storeID(std::move(storeId))
{
}

DutyFreeRequest& DutyFreeBrowseViewController::newRequest()
{
    m_request = DutyFreeRequest::initWithDelegate(this);
    // Handles are added, not replaced, so a further request does not cancel an earlier one; the
    // list releases them all when the screen is destroyed.
    m_requestDelegations.push_back(DutyFreeBaseViewController::cancelling(m_request));
    return *m_request;
}

void DutyFreeBrowseViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The title label is optional, while the table and the labels used below must already be
    // connected.
    if (titleLabel())
        titleLabel()->setText(m_titleName);
    mTable->setBackgroundColor(ui::Color::clearColor());
    noResultLabel->setText(foundation::localizedString("shops.nodata"));
    DutyFreeBaseViewController::styleListTitle(noteLabel.get(), countProducts.get());
}

void DutyFreeBrowseViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Read again on each appearance, because the shopping list can change while another screen is
    // in front.
    countProducts->setText(DutyFreeBaseViewController::countText());
    m_keyboardFit.start(mTable);
}

void DutyFreeBrowseViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    m_keyboardFit.stop();
}

void DutyFreeBrowseViewController::backClick()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void DutyFreeBrowseViewController::searchAction()
{
    DutyFreeNavigation::openSearch(*this, m_storeID, m_storeType);
}

void DutyFreeBrowseViewController::takeParts(const DutyFreeScreenParts::Parts& parts)
{
    setView(parts.root);
    setTitleLabel(parts.bar->titleLabel());
    mTable = parts.table;
    countProducts = parts.countProducts;
    noteLabel = parts.noteLabel;
    note = parts.note;
    noResultLabel = parts.noResultLabel;
    mLoading = parts.loading;
    // The screen serves as both data source and delegate. The handle is a member so that the
    // connection lasts as long as the screen; a local one would end with this function.
    mTableDelegation = foundation::ScopedDelegation(parts.table, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    parts.bar->backButton()->addTarget(this, [this](ui::Control&) { backClick(); }, ui::ControlEventTouchUpInside);
    // openListClick is virtual, so the tap reaches the derived screen's version although the
    // button is connected here.
    parts.listButton->addTarget(this, [this](ui::Control&) { openListClick(); }, ui::ControlEventTouchUpInside);
    // Parts built without a search have no such button.
    if (parts.searchButton)
        parts.searchButton->addTarget(this, [this](ui::Control&) { searchAction(); }, ui::ControlEventTouchUpInside);
}
