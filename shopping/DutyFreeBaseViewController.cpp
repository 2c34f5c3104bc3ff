/*
 * Supplies what screens with product rows have in common: routing of the cell buttons' actions, a
 * source of cells, and the look of the shopping-list title and count. A derived screen prepares
 * its table once, asks for a cell per row, and overrides the click handlers it needs. The static
 * helpers use no screen state, so screens outside this class hierarchy can call them too.
 */
#include "shopping/DutyFreeBaseViewController.h"

#include "core/CustomColor.h"
#include "core/StorageManager.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shopping/DutyFreeProductCell.h"

DutyFreeBaseViewController::DutyFreeBaseViewController(std::string nibName)
    : BaseViewController(std::move(nibName))
{
    // Registered in the constructor so that the cell's interface file is known before a table asks
    // for a cell.
    registerDutyFreeProductCellNib();
}

DutyFreeBaseViewController::~DutyFreeBaseViewController() = default;

bool DutyFreeBaseViewController::respondToAction(std::string_view name, ui::Responder& sender)
{
    // The handlers take a button, whose tag is the row, so another kind of sender is turned down
    // before its action name is looked at.
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (!button)
        return false;
    if (name == "noteClick:")
        noteClick(*button);
    else if (name == "infoClick:")
        infoClick(*button);
    else
        return false;
    return true;
}

std::shared_ptr<DutyFreeProductCell> DutyFreeBaseViewController::dequeueProductCell(ui::TableView& table)
{
    if (auto cell = table.dequeueReusableCell<DutyFreeProductCell>(DutyFreeProductCell::ReuseIdentifier))
        return cell;
    // The exchange empties the outlet as it hands the cell out; otherwise the same cell could be
    // given to two rows.
    if (m_mCell)
        return std::exchange(m_mCell, nullptr);
    return DutyFreeProductCell::loadFromNib(this);
}

void DutyFreeBaseViewController::prepareProductTable(ui::TableView& table)
{
    table.setEstimatedRowHeight(160);
    table.setRowHeight(ui::TableView::automaticDimension);
    // This function is static and has no screen to name as owner, so these cells load without one,
    // unlike the fresh cell in dequeueProductCell.
    table.registerCell(DutyFreeProductCell::ReuseIdentifier, [] { return DutyFreeProductCell::loadFromNib(); });
    table.setBackgroundColor(ui::Color::clearColor());
}

void DutyFreeBaseViewController::styleListTitle(ui::Label* noteLabel, ui::Label* countProducts)
{
    // Either label may be null and is then skipped. The count gets only its style here; its text
    // comes from countText, which callers ask for again whenever the number may have changed.
    if (noteLabel) {
        noteLabel->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
        noteLabel->setText(foundation::localizedString("dutyfree.shoppinglist.title"));
    }
    if (countProducts) {
        countProducts->setFont(ui::Font::fontWithName("Ardane-Bold", 20));
        countProducts->setTextColor(CustomColor::customePurpleColor());
    }
}

std::string DutyFreeBaseViewController::countText()
{
    // Three items give "(3)", an empty list "(0)".
    return "(" + std::to_string(StorageManager::sharedStorageManager().countProducts()) + ")";
}

foundation::ScopedDelegation DutyFreeBaseViewController::cancelling(const DutyFreeRequestRef& request)
{
    // The lambda receives the request as its argument and does not capture the reference, so it
    // adds no owner of its own.
    return foundation::ScopedDelegation(request, [](DutyFreeRequest& alive) {
        alive.cancel();
        alive.setMDelegate(nullptr);
    });
}
