// The interface file "MessagesView": the phone's message list on the screen grey, under the top bar
// with the back button and the title; a centred line says when there is no message.

#include "app/MessagesViewController.h"

#include "core/ScreenParts.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = ScreenParts::root({Width, Height});

    auto bar = ScreenTopBar::addTo(*root);
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto table = ScreenParts::addList(*root, {0, top, Width, Height - top});
    auto noData = ScreenParts::addEmptyListLabel(*root, {20, top + 120, Width - 40, 60});

    if (auto* screen = dynamic_cast<MessagesViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->labelTitle = bar->titleLabel();
        screen->tableMessages = table;
        screen->labelNoData = noData;
        screen->tableMessagesDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
        bar->backButton()->addTarget(screen, [screen](ui::Control&) { screen->dismissController(); },
                                     ui::ControlEventTouchUpInside);
    }
    return {root};
}

} // namespace

void registerMessagesViewNib()
{
    if (!ui::Nib::exists("MessagesView"))
        ui::Nib::registerBuilder("MessagesView", build);
}
