// The interface file "iPadShopDetailCell": one 21-point line of opening hours, the day (tag 1) and
// the time (tag 2) side by side in white on a clear background.

#include "shopping/iPadShopDetailView.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr double Width = iPadShopDetailView::CentringWidth;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    // The reuse identifier is also the interface file's name, by which makeHoursCell loads the
    // cell.
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, iPadShopDetailView::CellIdentifier);
    cell->setFrame({0, 0, Width, iPadShopDetailView::HoursRowHeight});
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    const double half = Width / 2;
    int tag = 1;
    // Half of 636 is 318, so the day spans 0 to 308 and the time 328 to 636. Aligned right and
    // left, the two texts meet at a 20-point gap in the middle.
    for (double x : {0.0, half + 10}) {
        auto label = content.addSubview(
            std::make_shared<ui::Label>(ui::Rect{x, 0, half - 10, iPadShopDetailView::HoursRowHeight}));
        label->setFont(ui::Font::fontWithName("Ardane-Regular", 16));
        label->setTextColor(ui::Color::whiteColor());
        label->setBackgroundColor(ui::Color::clearColor());
        // The exact comparison holds because x is the literal 0.0 in the first round.
        label->setTextAlignment(x == 0 ? ui::TextAlignment::Right : ui::TextAlignment::Left);
        // The cell is a plain table cell without outlets, so the labels are told apart by tag; the
        // order of the loop gives the day 1 and the time 2.
        label->setTag(tag++);
    }
    return {cell};
}

} // namespace

void registeriPadShopDetailCellNib()
{
    if (!ui::Nib::exists(iPadShopDetailView::CellIdentifier))
        ui::Nib::registerBuilder(iPadShopDetailView::CellIdentifier, build);
}
