// The interface file "DutyFreeSubCategoriesViewController": the top bar with back and search,
// shopping-list row, the subcategory list, the spinner and the no-result line.

#include "shopping/DutyFreeSubCategoriesViewController.h"

#include "shopping/DutyFreeScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto parts = DutyFreeScreenParts::build(DutyFreeScreenParts::Search);
    if (auto* screen = dynamic_cast<DutyFreeSubCategoriesViewController*>(owner))
        screen->takeParts(parts);
    return {parts.root};
}

} // namespace

void registerDutyFreeSubCategoriesViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeSubCategoriesViewController"))
        ui::Nib::registerBuilder("DutyFreeSubCategoriesViewController", build);
}
