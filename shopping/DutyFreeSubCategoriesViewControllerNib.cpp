// The interface file "DutyFreeSubCategoriesViewController": the top bar with back and search,
// shopping-list row, the subcategory list, the spinner and the no-result line.

#include "shopping/DutyFreeSubCategoriesViewController.h"

#include "shopping/DutyFreeScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto parts = DutyFreeScreenParts::build(DutyFreeScreenParts::Search);
    if (auto* screen = dynamic_cast<DutyFreeSubCategoriesViewController*>(owner)) {
        screen->setView(parts.root);
        screen->setTitleLabel(parts.bar->titleLabel());
        screen->mTable = parts.table;
        screen->countProducts = parts.countProducts;
        screen->noteLabel = parts.noteLabel;
        screen->note = parts.note;
        screen->noResultLabel = parts.noResultLabel;
        screen->mLoading = parts.loading;
        parts.table->setDataSource(screen);
        parts.table->setDelegate(screen);
        parts.bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->backClick(); },
                                           ui::ControlEventTouchUpInside);
        parts.listButton->addTarget(screen, [screen](ui::Control&) { screen->openListClick(); },
                                    ui::ControlEventTouchUpInside);
        parts.searchButton->addTarget(screen, [screen](ui::Control&) { screen->searchAction(); },
                                      ui::ControlEventTouchUpInside);
    }
    return {parts.root};
}

} // namespace

void registerDutyFreeSubCategoriesViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeSubCategoriesViewController"))
        ui::Nib::registerBuilder("DutyFreeSubCategoriesViewController", build);
}
