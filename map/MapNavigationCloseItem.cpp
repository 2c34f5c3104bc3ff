/*
 * Loads the close item, fits it to its localized title and passes its button's tap on to the
 * delegate. Loading registers the interface file's builder first, then sizes the finished item
 * once its outlet is set. A tap without a delegate does nothing.
 */
#include "map/MapNavigationCloseItem.h"

#include "map/MapFontManager.h"
#include "map/MapLocalization.h"
#include "map/MapNavigationItemDelegate.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextMeasure.h"

void registerMapNavigationCloseItemNib();

std::shared_ptr<MapNavigationCloseItem> MapNavigationCloseItem::loadFromNib(ui::Responder* owner)
{
    registerMapNavigationCloseItemNib();
    auto item = std::dynamic_pointer_cast<MapNavigationCloseItem>(ui::Nib::loadFirst(NibName, owner));
    if (item)
        item->awakeFromNib();
    return item;
}

void MapNavigationCloseItem::awakeFromNib()
{
    if (!closeButton)
        return;
    closeButton->setTitle(MapLocalization::text("navigation_bar.close"), ui::ControlStateNormal);
    closeButton->titleLabel()->setFont(MapFontManager::sharedInstance().ardaneMedium_15_0());
    // Measured after the title and font are set, since both decide the width. A title 42 points
    // wide gives 42 + 28 = 70 for button and item.
    const auto& title = *closeButton->titleLabel();
    double needed
        = ui::TextMeasure::boundingSize(title.text(), title.font(), {TitleMaximumWidth, frame().height()}).width;
    ui::Rect button = closeButton->frame();
    button.size.width = needed + TitlePadding;
    closeButton->setFrame(button);
    ui::Rect item = frame();
    item.size.width = button.width();
    setFrame(item);
}

void MapNavigationCloseItem::closeButtonTap(ui::Button* sender)
{
    if (auto* target = delegate())
        target->navigationItemDidClose(*this, sender);
}
