// The interface file "iPadMessages": the tablet's message list for the side menu's popover, the
// title above the list on the screen grey and a centred line for when there is no message.

#include "app/iPadMessages.h"

#include "core/ScreenParts.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double TitleHeight = 44;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const double width = iPadMessages::Width, height = iPadMessages::Height;
    auto root = ScreenParts::root({width, height});

    auto title = root->addSubview(std::make_shared<ui::Label>(ui::Rect{10, 0, width - 20, TitleHeight}));
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);

    auto table = ScreenParts::addList(*root, {0, TitleHeight, width, height - TitleHeight});
    auto noData = ScreenParts::addEmptyListLabel(*root, {20, TitleHeight + 100, width - 40, 60});

    if (auto* screen = dynamic_cast<iPadMessages*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(title);
        screen->labelTitle = title;
        screen->tableMessages = table;
        screen->labelNoData = noData;
        screen->tableMessagesDelegation =
            foundation::ScopedDelegation(table, screen, &ui::TableView::setDataSource, &ui::TableView::setDelegate);
    }
    return {root};
}

} // namespace

void registeriPadMessagesNib()
{
    if (!ui::Nib::exists("iPadMessages"))
        ui::Nib::registerBuilder("iPadMessages", build);
}
