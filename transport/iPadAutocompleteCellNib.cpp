// The interface file "iPadAutocompleteCell": one row of the tablet's stop drop-down on a clear
// background, the typed text (tag 1, bold) followed by the rest of the stop's name and its district
// (tag 2); the view sets their widths.

#include "transport/iPadAutocompleteView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace {

std::vector<std::shared_ptr<ui::View>> buildCell(ui::Responder*)
{
    const double width = 768, height = iPadAutocompleteView::RowHeight;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                    iPadAutocompleteView::CellIdentifier);
    cell->setFrame({0, 0, width, height});
    cell->setBackgroundColor(ui::Color::clearColor());
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    auto typed = content.addSubview(std::make_shared<ui::Label>(ui::Rect{20, 11, 0, 22}));
    typed->setTag(1);
    typed->setFont(ui::Font::fontWithName("Ardane-Bold", 17));
    typed->setTextColor(ui::Color::blackColor());
    auto rest = content.addSubview(std::make_shared<ui::Label>(ui::Rect{20, 11, 0, 22}));
    rest->setTag(2);
    rest->setFont(ui::Font::fontWithName("Ardane-Regular", 17));
    rest->setTextColor(ui::Color::rgb255(110, 110, 110));
    rest->setHidden(true);
    return {cell};
}

} // namespace

void registeriPadAutocompleteCellNib()
{
    if (!ui::Nib::exists(iPadAutocompleteView::CellNibName))
        ui::Nib::registerBuilder(iPadAutocompleteView::CellNibName, buildCell);
}
