// The interface file "DutyFreeStoresViewController": the top bar closing the catalogue, the
// shopping-list row, the store list and the allowances button at the bottom.

#include "shopping/DutyFreeStoresViewController.h"

#include "core/CustomColor.h"
#include "shopping/DutyFreeScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

// Used for the space given to the shared parts and for the button's own frame, which must agree.
constexpr double QuotasHeight = 50;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto parts = DutyFreeScreenParts::build(DutyFreeScreenParts::None, QuotasHeight);
    // Spans the full width, with its top 50 above the bottom edge; the flexible top margin keeps
    // it at the bottom when the root view changes height.
    auto quotas = parts.root->addSubview(std::make_shared<ui::Button>(
        ui::Rect{0, DutyFreeScreenParts::Height - QuotasHeight, DutyFreeScreenParts::Width, QuotasHeight}));
    quotas->setBackgroundColor(CustomColor::customePurpleColor());
    quotas->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    quotas->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    // With an owner of another class, or none, the cast gives null and the views are returned
    // unconnected.
    if (auto* screen = dynamic_cast<DutyFreeStoresViewController*>(owner)) {
        screen->setView(parts.root);
        screen->setTitleLabel(parts.bar->titleLabel());
        screen->mTable = parts.table;
        screen->mLoading = parts.loading;
        screen->mQuotasButton = quotas;
        screen->noteLabel = parts.noteLabel;
        screen->countProducts = parts.countProducts;
        // The table can ask for rows as soon as this is set, because the screen's constructor has
        // already filled its store array.
        screen->tableDelegation =
            foundation::ScopedDelegation(parts.table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        // A plain pointer is captured in these actions, so that the controls do not keep the
        // screen that holds them alive.
        parts.bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->closeClick(); },
                                           ui::ControlEventTouchUpInside);
        parts.listButton->addTarget(screen, [screen](ui::Control&) { screen->openListClick(); },
                                    ui::ControlEventTouchUpInside);
        quotas->addTarget(screen, [screen](ui::Control&) { screen->showQuotas(); }, ui::ControlEventTouchUpInside);
    }
    return {parts.root};
}

} // namespace

// The screen's constructor calls this for each new instance; the name check makes every call after
// the first do nothing.
void registerDutyFreeStoresViewControllerNib()
{
    if (!ui::Nib::exists("DutyFreeStoresViewController"))
        ui::Nib::registerBuilder("DutyFreeStoresViewController", build);
}
