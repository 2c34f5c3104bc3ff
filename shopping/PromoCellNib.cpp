// The interface file "PromoCell": a white card with the picture at the top, the bold title and the
// description (two lines each), the shop line with its marker, and the promotion price box (purple)
// beside the ordinary price box (dark grey).

#include "shopping/PromoCell.h"

#include "core/CustomColor.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {

// Gives the label no frame, since the card's layoutSubviews places it. The clear background lets
// the colour of a price box show through.
std::shared_ptr<ui::Label> label(ui::View& parent, const char* font, double size, ui::Color colour, int lines)
{
    auto made = parent.addSubview(std::make_shared<ui::Label>());
    made->setFont(ui::Font::fontWithName(font, size));
    made->setTextColor(colour);
    made->setBackgroundColor(ui::Color::clearColor());
    made->setNumberOfLines(lines);
    // One-line labels keep their default line break; the two-line title and description wrap at
    // words.
    if (lines != 1)
        made->setLineBreakMode(ui::LineBreakMode::WordWrap);
    return made;
}

// Hands the two labels back through the reference parameters. They are children of the box, so
// setNowPrice hides them along with it and their frames count from its corner.
std::shared_ptr<ui::View> priceBox(ui::View& parent, ui::Color colour, std::shared_ptr<ui::Label>& title,
                                   std::shared_ptr<ui::Label>& price)
{
    auto box = parent.addSubview(std::make_shared<ui::View>());
    box->setBackgroundColor(colour);
    title = label(*box, "Ardane-Medium", 12, ui::Color::rgb255(230, 230, 230), 1);
    price = label(*box, "Ardane-Bold", 22, ui::Color::whiteColor(), 1);
    // A long price shrinks to fit its box, from 22 pt down to 11 pt at the least.
    price->setAdjustsFontSizeToFitWidth(true);
    price->setMinimumScaleFactor(0.5);
    return box;
}

// The owner is not needed, because the outlets belong to the card itself. The 300 by 430 frame is
// a starting size: layout works from the bounds the card has at the time.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder*)
{
    auto cell = std::make_shared<PromoCell>(ui::Rect{0, 0, 300, 430});
    cell->setBackgroundColor(ui::Color::whiteColor());
    ui::View& content = *cell->contentView();

    cell->imgView = content.addSubview(std::make_shared<ui::ImageView>());
    cell->imgView->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill can draw past the picture's frame, and the card does not clip because of its
    // shadow, so the picture view has to clip for itself.
    cell->imgView->setClipsToBounds(true);
    cell->activity = content.addSubview(std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray));
    cell->activity->setHidesWhenStopped(true);
    cell->titleLabel = label(content, "Ardane-Bold", 18, ui::Color::rgb255(32, 32, 32), 2);
    cell->subtitleLabel = label(content, "Ardane-Medium", 14, ui::Color::rgb255(90, 90, 90), 2);
    cell->locationIcon = content.addSubview(std::make_shared<ui::View>());
    cell->locationIcon->setBackgroundColor(CustomColor::customePurpleColor());
    cell->locationIcon->setCornerRadius(3);
    cell->locationLabel = label(content, "Ardane-Medium", 13, CustomColor::customePurpleColor(), 1);
    cell->nowView = priceBox(content, CustomColor::customePurpleColor(), cell->nowLabel, cell->nowPriceLabel);
    cell->beforeView = priceBox(content, ui::Color::rgb255(70, 70, 70), cell->beforeLabel, cell->beforePriceLabel);
    // Comes last because it sets texts on the price box labels made above.
    cell->awakeFromNib();
    return {cell};
}

} // namespace

void registerPromoCellNib()
{
    if (!ui::Nib::exists("PromoCell"))
        ui::Nib::registerBuilder("PromoCell", build);
}
