/*
 * Shows a list of firms and a notice that take turns in one panel. Loading registers two interface
 * files and builds the panel, whose awakeFromNib starts the fade-in. The caller then sets the
 * rows, the caption and the info button's visibility before it calls update, which depends on all
 * three. The table asks the panel for its rows, and closing fades the panel out before removing
 * it.
 */
#include "transport/iPadServicesView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Nib.h"
#include "transport/ServiceCell.h"

using foundation::localizedString;

iPadServicesView::iPadServicesView(ui::Rect frame)
    : CustomPopOverView(frame)
{
}

std::shared_ptr<iPadServicesView> iPadServicesView::loadFromNib(ui::Responder* owner)
{
    registeriPadServicesViewNib();
    registerServiceCellNib();
    return std::dynamic_pointer_cast<iPadServicesView>(ui::Nib::loadFirst("iPadServicesView", owner));
}

void iPadServicesView::awakeFromNib()
{
    CustomPopOverView::awakeFromNib();
    setAlpha(0);
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseIn, [this] { setAlpha(1); });
}

void iPadServicesView::update()
{
    if (!infoButton || infoButton->isHidden()) {
        if (labelTitle)
            labelTitle->setText(caption);
    } else {
        if (messageLabel)
            messageLabel->setText(localizedString("alert.taxi.message"));
        // This is a toggle: it opens the notice because the interface file leaves that hidden.
        infoTap();
    }
    if (tableServices)
        tableServices->reloadData();
}

void iPadServicesView::infoTap()
{
    if (!messageLabel || !tableServices)
        return;
    // The list takes the notice's old state, so this has to come before the flip. With the notice
    // hidden, the list is hidden and the notice shown; in the other order both would be visible.
    tableServices->setHidden(messageLabel->isHidden());
    messageLabel->setHidden(!messageLabel->isHidden());
    if (labelTitle)
        labelTitle->setText(messageLabel->isHidden() ? caption : localizedString("alert.taxi.title"));
}

void iPadServicesView::buttonClosePressed()
{
    // The captured self keeps the panel alive until the fade has ended and it has left its
    // superview.
    ui::Animation::animate(FadeDuration, 0, ui::AnimationCurve::EaseOut, [this] { setAlpha(0); },
                           [self = sharedView()](bool) {
                               if (self)
                                   self->removeFromSuperview();
                           });
}

int iPadServicesView::numberOfRowsInSection(ui::TableView&, int)
{
    return int(arrayData.size());
}

std::shared_ptr<ui::TableViewCell> iPadServicesView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           ui::IndexPath indexPath)
{
    auto cell = ServiceCell::forRow(tableView, this, arrayData.at(std::size_t(indexPath.row)));
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

double iPadServicesView::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath)
{
    return ServiceCell::Height;
}
