/*
 * Turns raw promotion texts and prices into a laid-out card in two stages. The setters clean the
 * texts, show or hide views and write constants and priorities into the constraint members, then
 * ask for layout; layoutSubviews later computes the frames from those values, working downwards
 * with one running y. The setters use the outlets unchecked, so the interface file must have built
 * the card first. Reuse drops the picture, its load and its key but keeps texts and constraints,
 * so a card must be filled again before it is shown.
 */
#include "shopping/PromoCell.h"

#include "core/StringAdditions.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageViewDownload.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

// The result points into the caller's text and must not outlive it. For " 12 " the first non-blank
// is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters remain.
std::string_view trimmed(std::string_view text)
{
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A wrapping label's height at the width, two lines at most; 0 without text.
double textHeight(const ui::Label& label, double width)
{
    if (label.text().empty())
        return 0;
    return label.sizeThatFits({width, 0}).height;
}

// The label frames are relative to the box: the title takes 6 to 22 and the price 22 to 52, which
// leaves 6 below in a box 58 high.
void placePriceBox(ui::View& box, ui::Label& title, ui::Label& price, ui::Rect frame)
{
    box.setFrame(frame);
    title.setFrame({6, 6, frame.width() - 12, 16});
    price.setFrame({6, 22, frame.width() - 12, 30});
}

} // namespace

PromoCell::PromoCell(ui::Rect frame)
    : ui::CollectionViewCell(frame, ReuseIdentifier)
{
}

PromoCell::~PromoCell()
{
    // A card made without the interface file has no picture view, hence the check.
    if (imgView)
        ui::cancelCurrentImageLoad(*imgView);
}

std::shared_ptr<PromoCell> PromoCell::loadFromNib(ui::Responder* owner)
{
    // The builder has to be registered before the load looks it up by name.
    registerPromoCellNib();
    return std::dynamic_pointer_cast<PromoCell>(ui::Nib::loadFirst("PromoCell", owner));
}

// Uses the labels unchecked, so the builder calls it after creating them.
void PromoCell::awakeFromNib()
{
    nowLabel->setText(foundation::localizedString("promotion.now"));
    beforeLabel->setText(foundation::localizedString("promotion.before"));
    // Drawn once at the screen's scale and reused while scrolling; the shadow falls outside.
    setShouldRasterize(true);
    setRasterizationScale(ui::Screen::main().scale());
    setClipsToBounds(false);
    setShadowOpacity(0.2);
    setShadowRadius(1);
    setShadowOffset({0, 0});
}

// Tags go before entities are replaced: an escaped "&lt;b&gt;" becomes the visible text "<b>"
// instead of being removed as a tag.
std::string PromoCell::cleanText(std::string_view text)
{
    return Utils::replaceHtmlEntities(stripByStrippingHTML(text));
}

bool PromoCell::isMissingPrice(const foundation::Value& price)
{
    const std::string* text = price.string();
    if (!text)
        return true;
    // Kept in a named variable because the trimmed view below points into it. "<b>-</b>" comes
    // down to "-" and so counts as missing.
    std::string cleaned = cleanText(*text);
    std::string_view core = trimmed(cleaned);
    return core.empty() || core == "-";
}

// On a 320 pt phone this is (320 - 44) / 2 = 138: a 300 pt card less two margins and the gap, 24
// in all, halved. The tablet's 236 pt card gives (236 - 24) / 2 = 106.
double PromoCell::priceBoxWidth()
{
    return Utils::isIpad() ? 106 : (ui::Screen::main().bounds().width() - 44) / 2;
}

void PromoCell::setNeedsUpdateConstraints()
{
    m_needsUpdateConstraints = true;
    setNeedsLayout();
}

void PromoCell::setTitle(std::string_view title, std::string_view subtitle, std::optional<std::string_view> location)
{
    titleLabel->setText(cleanText(title));
    subtitleLabel->setText(cleanText(subtitle));
    if (location) {
        locationLabel->setText(cleanText(*location));
        locationLabel->setHidden(false);
        locationIconHeightConstraint.constant = 16;
    } else {
        locationLabel->setHidden(true);
        locationIconHeightConstraint.constant = 1;
    }
    setNeedsLayout();
}

void PromoCell::setNowPrice(const foundation::Value& nowPrice, const foundation::Value& beforePrice)
{
    // A price that is not missing is certain to be text, which is what allows string() to be
    // dereferenced below.
    const bool hasNow = !isMissingPrice(nowPrice), hasBefore = !isMissingPrice(beforePrice);
    // Both boxes are shown again first, since a reused card may have one hidden from its last
    // promotion.
    nowView->setHidden(false);
    beforeView->setHidden(false);
    nowPriceLabel->setText(hasNow ? cleanText(*nowPrice.string()) : "-");
    beforePriceLabel->setText(hasBefore ? cleanText(*beforePrice.string()) : "-");

    const double w = priceBoxWidth();
    nowMaxWidthConstraint.constant = w;
    beforeMaxWidthConstraint.constant = w;
    const bool sideBySide = hasNow == hasBefore; // both, or neither: two boxes (with "-")
    // At 950 the side constraints beat the centre ones at 900. With a single price they drop to
    // 900 and the shown box's centre constraint rises to 950.
    for (Constraint* c : {&leftPriceConstraint, &middlePriceConstraint, &rightPriceConstraint})
        c->priority = sideBySide ? 950 : 900;
    nowCenterConstraint.priority = 900;
    beforeCenterConstraint.priority = 900;
    // The lone box may take both widths: 2 * 138 = 276 on a 320 pt phone, still under the 284
    // between the card's margins.
    if (!sideBySide) {
        (hasNow ? beforeView : nowView)->setHidden(true);
        (hasNow ? nowCenterConstraint : beforeCenterConstraint).priority = 950;
        (hasNow ? nowMaxWidthConstraint : beforeMaxWidthConstraint).constant = 2 * w;
    }
    setNeedsUpdateConstraints();
}

void PromoCell::prepareForReuse()
{
    ui::CollectionViewCell::prepareForReuse();
    if (imgView) {
        ui::cancelCurrentImageLoad(*imgView);
        imgView->setImage(nullptr);
    }
    // With the key gone, a late answer for the old picture no longer matches this card.
    m_imageKey.clear();
}

void PromoCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    m_needsUpdateConstraints = false;
    const double textWidthLimit = Utils::isIpad() ? 220 : ui::Screen::main().bounds().width() - 16;
    titleLabel->setPreferredMaxLayoutWidth(textWidthLimit);
    subtitleLabel->setPreferredMaxLayoutWidth(textWidthLimit);

    const double width = bounds().width();
    // A card narrower than its two margins gets width 0 instead of a negative one.
    const double inner = std::max(0.0, width - 2 * Margin);
    double y = PictureTop;
    const double picture = std::max(0.0, imgHeightConstraint.constant);
    imgView->setFrame({Margin, y, inner, picture});
    activity->setCenter({width / 2, y + picture / 2});
    y += picture + TitleTop;

    // On a 320 pt phone the card's 284 is the smaller value, against a limit of 304; on a tablet
    // both are 220.
    const double textWidth = std::min(inner, textWidthLimit);
    const double title = textHeight(*titleLabel, textWidth);
    titleLabel->setFrame({Margin, y, textWidth, title});
    y += title + SubtitleTop;
    const double subtitle = textHeight(*subtitleLabel, textWidth);
    subtitleLabel->setFrame({Margin, y, textWidth, subtitle});
    y += subtitle + LocationTop;

    const double icon = locationIconHeightConstraint.constant;
    // The marker is centred in the 20 pt line: 16 high it starts 2 down, 1 high it starts 9.5
    // down.
    locationIcon->setFrame({Margin, y + (LocationHeight - icon) / 2, 12, icon});
    locationLabel->setFrame({Margin + 18, y, std::max(0.0, inner - 18), LocationHeight});
    // The line's full height counts even without a shop, so the price boxes do not move up.
    y += LocationHeight + PricesTop;
    layoutPrices(y, width);
}

// The two boxes choose their placing separately, by comparing the side priority with their own
// centre priority. A tie goes to the centred placing.
void PromoCell::layoutPrices(double top, double width)
{
    auto centred = [&](const Constraint& centre, const Constraint& maxWidth) {
        double box = std::min(maxWidth.constant, std::max(0.0, width - 2 * Margin));
        return ui::Rect{(width - box) / 2 + centre.constant, top, box, PriceHeight};
    };
    // The lowest of the three counts, so lowering one side constraint is enough to give up the
    // side placing.
    const double sidePriority = std::min({leftPriceConstraint.priority, middlePriceConstraint.priority,
                                          rightPriceConstraint.priority});
    const double free = std::max(0.0, width - leftPriceConstraint.constant - middlePriceConstraint.constant
                                          - rightPriceConstraint.constant);
    auto side = [&](bool left, const Constraint& maxWidth) {
        double box = std::min(free / 2, maxWidth.constant);
        // Boxes are placed outwards from the middle gap. In a 300 pt card with 138 pt boxes the
        // left one runs from 8 to 146 and the right one from 154 to 292; a smaller limit widens
        // the outer margins, not the gap.
        double x = left ? width / 2 - middlePriceConstraint.constant / 2 - box
                        : width / 2 + middlePriceConstraint.constant / 2;
        return ui::Rect{x, top, box, PriceHeight};
    };
    placePriceBox(*nowView, *nowLabel, *nowPriceLabel,
                  sidePriority > nowCenterConstraint.priority ? side(true, nowMaxWidthConstraint)
                                                              : centred(nowCenterConstraint, nowMaxWidthConstraint));
    placePriceBox(*beforeView, *beforeLabel, *beforePriceLabel,
                  sidePriority > beforeCenterConstraint.priority
                      ? side(false, beforeMaxWidthConstraint)
                      : centred(beforeCenterConstraint, beforeMaxWidthConstraint));
}
