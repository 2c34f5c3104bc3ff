/*
 * Feeds a fixed table of nine rows to a table view and turns selections into calls on the
 * delegate, or into a popover for the messages row. The selected index path decides which row is
 * marked: cells take their mark from it when they are made, and the select and deselect callbacks
 * update cells that already exist. Badges live only in the cells, and choosing the offers row or
 * opening the messages hides theirs. The popover is kept while it shows and let go when its
 * dismissal is reported.
 */
#include "app/iPadMenuViewController.h"

#include "app/iPadMessages.h"
#include "core/QXACustomPopoverBackgroundView.h"
#include "core/StorageManager.h"
#include "core/TextAdditions.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

#include <algorithm>
#include <array>

namespace {

// A row's position here is its number everywhere else: PromotionsRow, MessagesRow and the
// container's row values all depend on this order.
constexpr std::array<iPadMenuViewController::Row, iPadMenuViewController::NumberOfRows> Rows{{
    {"home.flights", "menu-flights-icon"},
    {"home.tofrom", "menu-to-from-icon"},
    {"home.restaurants", "menu-restaurants-icon"},
    {"home.shopping", "menu-shopping-icon"},
    {"home.promotions", "menu-promotions-icon"},
    {"home.messages", "menu-message-icon"},
    {"home.map", "menu-map-icon"},
    {"home.mallpaper", "menu-mallpaper-icon"},
    {"home.dawnpass", "menu-dawnpass-icon"},
}};

// The popover's anchor is a 10-point square.
constexpr double AnchorSide = 10;

} // namespace

const iPadMenuViewController::Row& iPadMenuViewController::row(int index)
{
    // An index outside 0 to 8 throws std::out_of_range; a negative one becomes a huge unsigned
    // value and throws as well.
    return Rows.at(std::size_t(index));
}

iPadMenuViewController::iPadMenuViewController()
    : ui::ViewController("iPadMenuViewController")
{
    // Both builders must be known before the view is first loaded, since the view and its cells
    // are made from them.
    registeriPadMenuViewControllerNib();
    registeriPadMenuCellNib();
}

iPadMenuViewController::~iPadMenuViewController()
{
    // Let go of first: the dismissal must not call back into a menu that is going.
    m_popoverDelegation.reset();
    if (mPopover)
        mPopover->dismissPopoverAnimated(false);
}

void iPadMenuViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView->registerCell(iPadMenuCell::ReuseIdentifier, [] {
        auto cell = std::dynamic_pointer_cast<iPadMenuCell>(ui::Nib::loadFirst(iPadMenuCell::ReuseIdentifier, nullptr));
        return cell ? cell : std::make_shared<iPadMenuCell>();
    });
    tableView->setTableHeaderView(headerView);
    m_tableDelegation = foundation::ScopedDelegation(tableView, this, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    tableView->reloadData();
    // The mark follows the selection as the rows are made (cellForRowAtIndexPath).
    tableView->selectRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0), false, ui::TableViewScrollPosition::None);
    // A cell made before the selection was set has its mark hidden, so the first row's mark is
    // shown by hand.
    if (auto* cell = cellForRow(0))
        cell->selectedImgView->setHidden(false);
}

// Gives null before the view is loaded or when the table has no cell for the row. The table owns
// the cell, so the pointer is for immediate use and not for keeping.
iPadMenuCell* iPadMenuViewController::cellForRow(int row)
{
    if (!tableView)
        return nullptr;
    return dynamic_cast<iPadMenuCell*>(tableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)).get());
}

int iPadMenuViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return NumberOfRows;
}

double iPadMenuViewController::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return iPadMenuCell::Height;
}

std::shared_ptr<ui::TableViewCell> iPadMenuViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<iPadMenuCell>(iPadMenuCell::ReuseIdentifier);
    if (!cell)
        return std::make_shared<iPadMenuCell>();
    // An index outside the table shows the nearest row, where row() alone would throw.
    const Row& shown = row(std::clamp(indexPath.row, 0, NumberOfRows - 1));
    cell->nameLabel->setText(foundation::localizedString(shown.captionKey));
    cell->iconView->setImage(ui::Image::imageNamed(shown.iconName));
    // Set on every pass, because a reused cell still carries the mark state of the row it showed
    // before.
    cell->selectedImgView->setHidden(table.indexPathForSelectedRow() != indexPath);
    return cell;
}

void iPadMenuViewController::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    auto* cell = dynamic_cast<iPadMenuCell*>(table.cellForRowAtIndexPath(indexPath).get());
    if (cell)
        cell->selectedImgView->setHidden(false);
    // Opening the offers counts as having seen them, so their count goes.
    if (indexPath.row == PromotionsRow && cell)
        cell->badgeView->setHidden(true);
    // The delegate is not told about this row; the content beside the menu stays as it is.
    if (indexPath.row == MessagesRow) {
        if (cell)
            showMessages(*cell);
        return;
    }
    if (mDelegate)
        mDelegate->menuItemSelected(indexPath.row);
}

void iPadMenuViewController::didDeselectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    // A row without a cell needs nothing here: its mark is worked out from the selection when the
    // cell is made.
    if (auto* cell = dynamic_cast<iPadMenuCell*>(table.cellForRowAtIndexPath(indexPath).get()))
        cell->selectedImgView->setHidden(true);
}

void iPadMenuViewController::updateMessagesBadge(const std::optional<std::string>& text)
{
    updateCell(cellForRow(MessagesRow), text);
}

void iPadMenuViewController::updatePromotionsBadge(const std::optional<std::string>& text)
{
    updateCell(cellForRow(PromotionsRow), text);
}

void iPadMenuViewController::updateCell(iPadMenuCell* cell, const std::optional<std::string>& badgeCound)
{
    if (!cell)
        return; // a row the table has not made keeps nothing
    if (!badgeCound) {
        cell->badgeView->setHidden(true);
        return;
    }
    const ui::Font font = cell->badgeLabel->font();
    const double textWidth =
        safeSizeWithFont(*badgeCound, font, {BadgeMeasureWidth, font.lineHeight()}, ui::LineBreakMode::WordWrap).width;
    // Text 7 points wide gives 15 with the padding and is raised to 20; text 25 wide gives 33. The
    // badge grows to the left, as setBadgeWidth holds its right edge.
    cell->setBadgeWidth(std::max(textWidth + BadgePadding, BadgeMinimumWidth));
    cell->badgeLabel->setText(*badgeCound);
    cell->badgeView->setHidden(false);
    cell->setNeedsLayout();
}

// Works as a switch: a visible popover is closed and nothing else happens. One that is kept but no
// longer visible is dropped, and a new one is built.
void iPadMenuViewController::showMessages(iPadMenuCell& cell)
{
    if (mPopover) {
        if (mPopover->isPopoverVisible()) {
            mPopover->dismissPopoverAnimated(true);
            return;
        }
        mPopover.reset();
    }
    // A new list is made for each opening, so it shows the messages that are current at that
    // moment.
    auto list = std::make_shared<iPadMessages>("iPadMessages");
    list->setArrayData(StorageManager::sharedStorageManager().actualMessages());
    mPopover = std::make_shared<QXAPopOverController>(list);
    m_popoverDelegation = foundation::ScopedDelegation(mPopover, this, &QXAPopOverController::setDelegate);
    mPopover->setPopoverContentSize(list->view()->bounds().size);
    mPopover->setPopoverBackgroundViewClass(ui::PopoverBackgroundViewClass::of<QXACustomPopoverBackgroundView>());
    cell.badgeView->setHidden(true);

    // The box lies beside the menu, not over it.
    auto margins = mPopover->popoverLayoutMargins();
    // The menu's right edge in window coordinates plus the usual window margin becomes the left
    // limit for the box.
    margins.left = view()->convertRect(view()->bounds(), nullptr).maxX() + ui::PopoverController::windowMargin;
    mPopover->setPopoverLayoutMargins(margins);

    const double headerHeight = headerView ? headerView->frame().height() : 0;
    // The anchor lies half a box to the right of the cell: for a cell 205 wide and content 300
    // wide, x is 205 + 150 - 10 = 345.
    const ui::Rect anchor{cell.frame().width() + mPopover->popoverContentSize().width / 2 - AnchorSide,
                          cell.frame().minY() - headerHeight, AnchorSide, AnchorSide};
    mPopover->presentPopoverFromRect(anchor, cell, ui::PopoverArrowDirectionDown, true);
}

void iPadMenuViewController::popoverControllerDidDismissPopover(ui::PopoverController* popoverController)
{
    // A report from an earlier popover must not release the one that has since taken its place.
    if (popoverController == mPopover.get())
        mPopover.reset();
}
