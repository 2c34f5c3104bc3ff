// The layout "iPadParkingCell": one price-table row of the tablet parking pane, its eight labels in
// the columns of the pane's table header (zone, type, access, hour, day, one, two, three weeks).

#include "transport/iPadParkingCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

constexpr double Height = 30;
// Left edge and width of each column, in tag order.
constexpr double Columns[][2] = {{8, 52}, {60, 90}, {150, 214}, {364, 72}, {436, 72}, {508, 72}, {580, 72}, {652, 72}};

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<iPadParkingCell>();
    cell->setFrame({0, 0, 724, Height});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    int tag = 1;
    for (const auto& column : Columns) {
        auto label = content.addSubview(std::make_shared<ui::Label>(ui::Rect{column[0], 0, column[1] - 4, Height}));
        label->setTag(tag);
        label->setFont(ui::Font::fontWithName(tag == 1 ? "Ardane-Bold" : "Ardane-Regular", 13));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        if (tag > 3)
            label->setTextAlignment(ui::TextAlignment::Right);
        ++tag;
    }
    cell->setBackgroundView(std::make_shared<ui::View>());
    return {cell};
}

} // namespace

void registeriPadParkingCellNib()
{
    if (!ui::Nib::exists(iPadParkingCell::NibName))
        ui::Nib::registerBuilder(iPadParkingCell::NibName, build);
}
