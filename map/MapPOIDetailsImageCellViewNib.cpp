// The interface file "MapPOIDetailsImageCellView": a white row as wide as its table, the picture
// filling it (kept in proportion) and a grey spinner in the middle while it loads.

#include "map/MapPOIDetailsImageCellView.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 320;
constexpr double Height = 160;

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<MapPOIDetailsImageCellView>();
    cell->setFrame({0, 0, Width, Height});
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setClipsToBounds(true);
    ui::View& content = *cell->contentView();
    // The content view follows the cell only at layout: sized first, its subviews keep their margins.
    content.setFrame(cell->bounds());

    auto picture = content.addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Width, Height}));
    picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    picture->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    cell->custonImageView = picture;

    auto spinner = content.addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray));
    spinner->sizeToFit();
    spinner->setCenter({Width / 2, Height / 2});
    spinner->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
                                 | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    cell->activityIndicator = spinner;
    return {cell};
}

} // namespace

void registerMapPOIDetailsImageCellViewNib()
{
    if (!ui::Nib::exists(MapPOIDetailsImageCellView::NibName))
        ui::Nib::registerBuilder(MapPOIDetailsImageCellView::NibName, build);
}
