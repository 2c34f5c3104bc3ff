// The interface file "AutocompleteCell": one row of the stop drop-down, the typed text (tag 1, bold)
// followed by the rest of the stop's name and its district (tag 2); the view sets their widths.

#include "transport/AutocompleteView.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> buildCell(ui::Responder*)
{
    const double width = 320, height = AutocompleteView::RowHeight;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, AutocompleteView::CellIdentifier);
    cell->setFrame({0, 0, width, height});
    auto& content = *cell->contentView();
    auto typed = content.addSubview(std::make_shared<ui::Label>(ui::Rect{12, 10, 0, 20}));
    typed->setTag(1);
    typed->setFont(ui::Font::fontWithName("Ardane-Bold", 15));
    typed->setTextColor(ui::Color::blackColor());
    auto rest = content.addSubview(std::make_shared<ui::Label>(ui::Rect{12, 10, 0, 20}));
    rest->setTag(2);
    rest->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    rest->setTextColor(ui::Color::rgb255(110, 110, 110));
    rest->setHidden(true);
    return {cell};
}

} // namespace

void registerAutocompleteCellNib()
{
    if (!ui::Nib::exists(AutocompleteView::CellIdentifier))
        ui::Nib::registerBuilder(AutocompleteView::CellIdentifier, buildCell);
}
