/*
 * Loads the footer from its interface file and switches it between the loading and the no-result
 * look.
 */
#include "map/MapSearchNoResultView.h"

#include "map/MapFontManager.h"
#include "map/MapLocalization.h"
#include "platform/ui/Nib.h"

void registerMapSearchNoResultViewNib();

std::shared_ptr<MapSearchNoResultView> MapSearchNoResultView::loadFromNib(ui::Responder* owner)
{
    // Must come before loadFirst, which finds the builder by its registered name.
    registerMapSearchNoResultViewNib();
    return std::dynamic_pointer_cast<MapSearchNoResultView>(ui::Nib::loadFirst(NibName, owner));
}

void MapSearchNoResultView::awakeFromNib()
{
    if (!text)
        return;
    text->setFont(MapFontManager::sharedInstance().ardaneMedium_16_0());
    text->setText(MapLocalization::text("search.output.no_results"));
}

void MapSearchNoResultView::setDataLoadingState(bool loading)
{
    if (text)
        text->setHidden(loading);
    if (dividerView)
        dividerView->setHidden(loading);
    // The outlets are checked one by one, so a missing spinner still lets the text and divider
    // switch.
    if (!activityIndicator)
        return;
    if (loading)
        activityIndicator->startAnimating();
    else
        activityIndicator->stopAnimating();
}
