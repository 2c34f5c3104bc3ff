/*
 * Fills a product row and lays it out, and keeps the price and picture rules in static functions
 * that work on whatever views they are given. configureCell hands the record and the cell's own
 * outlets to those functions, then asks for a new layout, as a changed name can move the lines
 * below it. sizeThatFits and layoutSubviews both take the name's width from textWidth, so height
 * and wrapping agree. The offsets used in layoutSubviews must match the constants that
 * sizeThatFits adds up.
 */
#include "shopping/DutyFreeProductCell.h"

#include "core/CustomColor.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageViewDownload.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "shopping/DutyFreeRequest.h"

#include <algorithm>
#include <cmath>

namespace {

// "%@,-" of a price number or text; the number in its shortest form.
std::string priceText(const foundation::Value& value)
{
    if (auto* text = value.string())
        return *text + ",-";
    if (value.isInteger() || value.isBool())
        return std::to_string(value.integerValue()) + ",-";
    if (value.isReal()) {
        double number = value.doubleValue();
        // "%g" keeps six significant digits, so 1234567.0 would come out as 1.23457e+06; whole
        // numbers go through an integer instead. The limits also keep the conversion within the
        // integer's range. 129.0 gives "129,-" and 129.5 falls through to give "129.5,-".
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return std::to_string(std::int64_t(number)) + ",-";
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", number);
        return std::string(buffer) + ",-";
    }
    // Null, or a value that is neither text nor number, leaves just the suffix.
    return ",-";
}

} // namespace

DutyFreeProductCell::DutyFreeProductCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

DutyFreeProductCell::~DutyFreeProductCell() = default;

std::shared_ptr<DutyFreeProductCell> DutyFreeProductCell::loadFromNib(ui::Responder* owner)
{
    // The builder has to be registered before loadFirst asks for it by name; repeated calls change
    // nothing.
    registerDutyFreeProductCellNib();
    // The cast gives null when the first view is of another class, and callers get that null back.
    auto cell = std::dynamic_pointer_cast<DutyFreeProductCell>(ui::Nib::loadFirst("DutyFreeProductCell", owner));
    if (cell) {
        for (auto* label : {cell->subTitleLabel.get(), cell->priceLabel.get()})
            if (label)
                label->setTextColor(CustomColor::customePurpleColor());
    }
    return cell;
}

// The outlets are used here without a check, so the cell must have been through its builder first.
void DutyFreeProductCell::configureCell(const foundation::Value& product, bool, bool)
{
    nameLabel->setText(product["name"].stringValue());
    applyPrices(product, {price1View.get(), price1TitleLabel.get(), price1Label.get(), price2View.get(),
                          price2TitleLabel.get(), price2Label.get()});
    const auto& small = product.valueForKeyPath("images.small");
    applyPicture(small.stringValue(), *thumbImage);
    setNeedsLayout();
}

// Both branches set the alpha and the hidden flag, because a reused row still carries those of its
// last product. With value 99 and basicPrice 129 the first line shows "129,-" dimmed and the
// second "99,-"; without basicPrice the first line shows "99,-" at full strength and the second is
// hidden.
void DutyFreeProductCell::applyPrices(const foundation::Value& product, const PriceViews& views)
{
    const auto& price = product["price"];
    const std::string now = priceText(price["value"]);
    const auto& basic = price["basicPrice"];
    if (!basic.isNull()) {
        views.price1TitleLabel->setText(foundation::localizedString("dutyfree.before"));
        views.price1Label->setText(priceText(basic));
        views.price1View->setAlpha(0.6);
        views.price2View->setHidden(false);
        views.price2TitleLabel->setText(foundation::localizedString("dutyfree.now"));
        views.price2Label->setText(now);
    } else {
        views.price2View->setHidden(true);
        views.price1View->setAlpha(1.0);
        views.price1TitleLabel->setText(foundation::localizedString("dutyfree.price"));
        views.price1Label->setText(now);
    }
}

void DutyFreeProductCell::applyPicture(const std::string& path, ui::ImageView& image)
{
    // An empty path and an empty address both end at the no-image picture.
    const std::string url = path.empty() ? std::string() : DutyFreeRequest::pictureURL(path);
    if (!url.empty()) {
        ui::setImageWithURL(image, url);
        return;
    }
    // A reused view may still be loading an earlier picture, which would otherwise arrive later
    // and replace the no-image one.
    ui::cancelCurrentImageLoad(image);
    auto noImage = ui::Image::imageNamed(foundation::localizedString("dutyfree.product.noimage"));
    image.setImage(noImage);
    image.setHighlightedImage(noImage);
}

// A row 320 wide leaves 320 - 42 - 3 - 120 = 155 for the text; one 600 wide also gives up the
// price column and its gap, 600 - 42 - 180 - 120 = 258. Very narrow rows get 0, not a negative
// width.
double DutyFreeProductCell::textWidth(double width)
{
    const double right = width - ButtonColumnWidth - (isWideRow(width) ? PriceColumnWidth + PriceColumnGap : TextGap);
    return std::max(0.0, right - TextLeft);
}

ui::Size DutyFreeProductCell::sizeThatFits(ui::Size size) const
{
    // The name wraps; the row grows with it and never gets lower than the picture's.
    const double nameHeight = nameLabel ? nameLabel->sizeThatFits({textWidth(size.width), 0}).height : 0;
    // Room for two price lines is counted even if the second is hidden. At width 320 a name 40
    // high needs 10 + 40 + 82 = 132, while one 20 high needs 112 and gets the minimum of 130.
    const double below = isWideRow(size.width) ? BelowNameInWideRow : BelowName;
    return {size.width, std::max(MinimumHeight, NameTop + nameHeight + below)};
}

void DutyFreeProductCell::layoutSubviews()
{
    // The base class lays out first, so that the content view's width read below is the current
    // one.
    ui::TableViewCell::layoutSubviews();
    configureLockingViewForCellPosition(m_currentPosition);
    const double width = contentView()->bounds().width();
    for (ui::Button* button : {note.get(), infoButton.get()}) {
        if (!button)
            continue;
        auto frame = button->frame();
        // Only x changes; height and vertical place stay as the builder set them.
        frame.origin.x = width - ButtonColumnWidth;
        button->setFrame(frame);
    }
    if (!nameLabel)
        return;
    const double text = textWidth(width);
    nameLabel->setFrame({TextLeft, NameTop, text, nameLabel->sizeThatFits({text, 0}).height});
    double y = nameLabel->frame().maxY() + 4;
    if (shopNameLabel) {
        shopNameLabel->setFrame({TextLeft, y, text, shopNameLabel->frame().height()});
        y += shopNameLabel->frame().height();
    }
    double x = TextLeft;
    // A wide row moves the price lines to the top of their own column: at width 600 x is 398,
    // which is 20 past the end of the text at 378.
    if (isWideRow(width)) {
        x = width - ButtonColumnWidth - PriceColumnWidth;
        y = NameTop;
    }
    // In a narrow row with a name 20 high the lines land at y 54 and 78, the places the builder
    // gave them.
    for (ui::View* line : {price1View.get(), price2View.get()}) {
        if (!line)
            continue;
        auto lineFrame = line->frame();
        lineFrame.origin = {x, y};
        line->setFrame(lineFrame);
        y += lineFrame.height();
    }
}
