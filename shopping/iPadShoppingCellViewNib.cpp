// The interface file "iPadShoppingCellView": a 110-point row holding two shop buttons side by side
// (tags 1 and 2).

#include "shopping/iPadShoppingViewController.h"

#include "platform/ui/Nib.h"
#include "shopping/iPadShopButtonView.h"

namespace {

// The owner goes unused because the row has no outlets or actions; the screen finds both buttons
// by tag and makes itself their delegate each time it fills a cell.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    const double width = 728, height = iPadShoppingViewController::RowHeight;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                    iPadShoppingViewController::CellIdentifier);
    cell->setFrame({0, 0, width, height});
    auto& content = *cell->contentView();
    content.setBackgroundColor(ui::Color::clearColor());
    // All the width the buttons leave over goes between them, so the left one starts at 0 and the
    // right one ends at exactly 728.
    const double gap = width - 2 * iPadShopButtonView::Width;
    for (int side : {0, 1}) {
        auto button = iPadShopButtonView::loadFromNib();
        button->setFrame({side * (iPadShopButtonView::Width + gap), (height - iPadShopButtonView::Height) / 2,
                          iPadShopButtonView::Width, iPadShopButtonView::Height});
        // cellForRowAtIndexPath looks the buttons up as side + 1, so the two must change together.
        button->setTag(side + 1);
        content.addSubview(button);
    }
    return {cell};
}

} // namespace

void registeriPadShoppingCellViewNib()
{
    if (!ui::Nib::exists("iPadShoppingCellView"))
        ui::Nib::registerBuilder("iPadShoppingCellView", build);
}
