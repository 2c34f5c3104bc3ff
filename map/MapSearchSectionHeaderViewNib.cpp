// The interface file "MapSearchSectionHeaderView": a 48-point dark grey band with a hairline at
// its foot and the section's title in light grey at the left, centred vertically.

#include "map/MapSearchSectionHeaderView.h"

#include "platform/ui/Nib.h"

namespace {

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    constexpr double Width = 320, Height = MapSearchSectionHeaderView::Height;
    auto view = std::make_shared<MapSearchSectionHeaderView>();
    view->setFrame({0, 0, Width, Height});
    view->setBackgroundColor(ui::Color::rgb255(44, 44, 44));
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);

    auto title = view->addSubview(std::make_shared<ui::Label>(ui::Rect{12, 14, Width - 24, 20}));
    title->setTextColor(ui::Color::rgb255(190, 190, 190));
    title->setBackgroundColor(ui::Color::clearColor());
    title->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    view->sectionTitle = title;

    auto line = view->addSubview(std::make_shared<ui::View>(ui::Rect{0, Height - 1, Width, 1}));
    line->setBackgroundColor(ui::Color::rgb255(70, 70, 70));
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);

    view->awakeFromNib();
    return {view};
}

} // namespace

void registerMapSearchSectionHeaderViewNib()
{
    if (!ui::Nib::exists(MapSearchSectionHeaderView::NibName))
        ui::Nib::registerBuilder(MapSearchSectionHeaderView::NibName, build);
}
