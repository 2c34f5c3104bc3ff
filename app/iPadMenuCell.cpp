/*
 * Reads and sets the badge's width; without a connected badge the width is 0 and setting it does
 * nothing.
 */
#include "app/iPadMenuCell.h"

iPadMenuCell::iPadMenuCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

double iPadMenuCell::badgeWidth() const
{
    return badgeView ? badgeView->frame().width() : 0;
}

void iPadMenuCell::setBadgeWidth(double width)
{
    if (!badgeView)
        return;
    ui::Rect frame = badgeView->frame();
    // A badge at x 171, 20 wide, ends at 191; widened to 30 it starts at 161.
    frame.origin.x = frame.maxX() - width;
    frame.size.width = width;
    badgeView->setFrame(frame);
}
