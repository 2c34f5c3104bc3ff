// The interface file "DetailsViewCell": one 14-point line of opening hours, the day (tag 1) at the
// left and the time (tag 2) at the right, in small white type on a clear background.

#include "shopping/ShopDetailViewController.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr double Width = 280;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                    ShopDetailViewController::CellIdentifier);
    cell->setFrame({0, 0, Width, ShopDetailViewController::HoursRowHeight});
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    const double half = Width / 2;
    int tag = 1;
    for (double x : {0.0, half}) {
        auto label = content.addSubview(
            std::make_shared<ui::Label>(ui::Rect{x, 0, half, ShopDetailViewController::HoursRowHeight}));
        label->setFont(ui::Font::fontWithName("Ardane-Regular", 12));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        label->setTextAlignment(x == 0 ? ui::TextAlignment::Left : ui::TextAlignment::Right);
        label->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
        label->setTag(tag++);
    }
    return {cell};
}

} // namespace

void registerDetailsViewCellNib()
{
    if (!ui::Nib::exists("DetailsViewCell"))
        ui::Nib::registerBuilder("DetailsViewCell", build);
}
