// The interface file "MapPOIHoursCellView": a 14-point line on a clear background, the day (or
// "Phone") in bold at the left and the hours (or the number) beside it, both in the dark grey of
// the details text.

#include "map/MapFontManager.h"
#include "map/MapPOIHoursCellView.h"

#include "platform/ui/Nib.h"

namespace {

constexpr double Width = 248;
constexpr double Height = 14;
constexpr double Inset = 16;
constexpr double FirstWidth = 60;
constexpr double Gap = 4;

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const ui::Font& font)
{
    auto made = parent.addSubview(std::make_shared<ui::Label>(frame));
    made->setFont(font);
    made->setTextColor(ui::Color::hex(0x373737));
    made->setBackgroundColor(ui::Color::clearColor());
    made->setNumberOfLines(1);
    made->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    return made;
}

std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    const auto& fonts = MapFontManager::sharedInstance();
    auto cell = std::make_shared<MapPOIHoursCellView>();
    cell->setFrame({0, 0, Width, Height});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    ui::View& content = *cell->contentView();
    // The content view follows the cell only at layout: sized first, its subviews keep their margins.
    content.setFrame(cell->bounds());
    cell->firstLabel = label(content, {Inset, 0, FirstWidth, Height}, fonts.arialSemibold_12_0());
    const double second = Inset + FirstWidth + Gap;
    cell->secondLabel = label(content, {second, 0, Width - second - Gap, Height}, fonts.arial_12_0());
    cell->secondLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    return {cell};
}

} // namespace

void registerMapPOIHoursCellViewNib()
{
    if (!ui::Nib::exists(MapPOIHoursCellView::NibName))
        ui::Nib::registerBuilder(MapPOIHoursCellView::NibName, build);
}
