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
        screen->setView(parts.root);
        screen->setTitleLabel(parts.bar->titleLabel());
        screen->mTable = parts.table;
        screen->countProducts = parts.countProducts;
        screen->noteLabel = parts.noteLabel;
        screen->note = parts.note;
        screen->noResultLabel = parts.noResultLabel;
        screen->mLoading = parts.loading;
        screen->subTitleLabel = parts.subTitleLabel;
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

void registerDutyFreeCategoriesViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeCategoriesViewController"))
        ui::Nib::registerBuilder("DutyFreeCategoriesViewController", build);
}
