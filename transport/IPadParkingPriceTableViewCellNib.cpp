// The layout "IPadParkingPriceTableViewCell": one row of the tablet parking pane's calculator table,
// its four labels in the columns of the calculator's header (zone, type, access, price).

#include "transport/IPadParkingPriceTableViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Height = 24;
// Left edge and width of each column, in tag order.
constexpr double Columns[][2] = {{6, 44}, {50, 70}, {120, 194}, {314, 74}};

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<IPadParkingPriceTableViewCell>();
    cell->setFrame({0, 0, 394, Height});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    int tag = 1;
    for (const auto& column : Columns) {
        auto label = content.addSubview(std::make_shared<ui::Label>(ui::Rect{column[0], 0, column[1] - 4, Height}));
        label->setTag(tag);
        label->setFont(ui::Font::fontWithName(tag == 1 || tag == 4 ? "Ardane-Bold" : "Ardane-Regular", 12));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        if (tag == 4)
            label->setTextAlignment(ui::TextAlignment::Right);
        ++tag;
    }
    cell->setBackgroundView(std::make_shared<ui::View>());
    return {cell};
}

} // namespace

void registerIPadParkingPriceTableViewCellNib()
{
    if (!ui::Nib::exists(IPadParkingPriceTableViewCell::NibName))
        ui::Nib::registerBuilder(IPadParkingPriceTableViewCell::NibName, build);
}
