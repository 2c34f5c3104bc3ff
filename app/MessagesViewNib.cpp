// The interface file "MessagesView": the phone's message list on the screen grey, under the top bar
// with the back button and the title; a centred line says when there is no message.

#include "app/MessagesViewController.h"

#include "core/CustomColor.h"
#include "core/ScreenTopBar.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 568;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    root->setBackgroundColor(CustomColor::backgroundColor());
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto bar = ScreenTopBar::addTo(*root);
    const double top = ScreenTopBar::Top + ScreenTopBar::Height;
    auto table = root->addSubview(std::make_shared<ui::TableView>(ui::Rect{0, top, Width, Height - top}));
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(CustomColor::backgroundColor());
    table->setSeparatorColor(ui::Color::rgb255(55, 55, 55));

    auto noData = root->addSubview(std::make_shared<ui::Label>(ui::Rect{20, top + 120, Width - 40, 60}));
    noData->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    noData->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    noData->setTextColor(ui::Color::rgb255(150, 150, 150));
    noData->setTextAlignment(ui::TextAlignment::Center);
    noData->setNumberOfLines(0);
    noData->setHidden(true);

    if (auto* screen = dynamic_cast<MessagesViewController*>(owner)) {
        screen->setView(root);
        screen->setTitleLabel(bar->titleLabel());
        screen->setTopSwipeView(bar);
        screen->labelTitle = bar->titleLabel();
        screen->tableMessages = table;
        screen->labelNoData = noData;
        table->setDataSource(screen);
        table->setDelegate(screen);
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
