// The interface file "DutyFreeCategoriesViewController": the top bar with back and search, the
// store's subtitle, the shopping-list row, the category list, the spinner and the no-result line.

#include "shopping/DutyFreeCategoriesViewController.h"

#include "shopping/DutyFreeScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto parts = DutyFreeScreenParts::build(DutyFreeScreenParts::SubTitle | DutyFreeScreenParts::Search);
    if (auto* screen = dynamic_cast<DutyFreeCategoriesViewController*>(owner)) {
        screen->takeParts(parts);
        screen->subTitleLabel = parts.subTitleLabel;
    }
    return {parts.root};
}

} // namespace

void registerDutyFreeCategoriesViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeCategoriesViewController"))
        ui::Nib::registerBuilder("DutyFreeCategoriesViewController", build);
}
