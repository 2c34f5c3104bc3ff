// The interface file "iPadMenuViewController": the side menu, 205 points wide and as high as the
// screen: its background picture with a thin mint rule along the right edge, and the rows' table
// over it with the airport's logo in the table's header below the status bar.

#include "app/iPadMenuViewController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double Width = 205;
constexpr double StatusBarHeight = 20;
constexpr double HeaderHeight = 90;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    const double height = ui::Screen::TabletSize.height;
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, Width, height});
    root->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    root->setBackgroundColor(ui::Color::rgb255(25, 25, 25));

    auto background = root->addSubview(std::make_shared<ui::ImageView>(root->bounds()));
    background->setImage(ui::Image::imageNamed("menu-background"));
    background->setContentMode(ui::ContentMode::ScaleToFill);
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto table = root->addSubview(std::make_shared<ui::TableView>(root->bounds()));
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setBackgroundColor(ui::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    table->setRowHeight(iPadMenuCell::Height);

    auto rule = root->addSubview(std::make_shared<ui::View>(ui::Rect{Width - 1, 0, 1, height}));
    rule->setBackgroundColor(ui::Color::rgb255(163, 231, 214, 0.6));
    rule->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleHeight);
    rule->setUserInteractionEnabled(false);

    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, Width, HeaderHeight});
    header->setBackgroundColor(ui::Color::clearColor());
    auto logo = header->addSubview(
        std::make_shared<ui::ImageView>(ui::Rect{0, StatusBarHeight, Width, HeaderHeight - StatusBarHeight}));
    logo->setImage(ui::Image::imageNamed("topbar_logo"));
    logo->setContentMode(ui::ContentMode::Center);

    if (auto* menu = dynamic_cast<iPadMenuViewController*>(owner)) {
        menu->setView(root);
        menu->tableView = table;
        menu->headerView = header;
    }
    return {root};
}

} // namespace

void registeriPadMenuViewControllerNib()
{
    if (!ui::Nib::exists("iPadMenuViewController"))
        ui::Nib::registerBuilder("iPadMenuViewController", build);
}
