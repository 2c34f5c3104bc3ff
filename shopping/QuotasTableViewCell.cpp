/*
 * Fills an allowance row from a Value and fits the titles to the room its alternatives leave.
 * setQuotasItem() resets the row, fills slots from the right, picks the single title or the title
 * and subtitle pair, then sizes the last slot. layoutSubviews() repeats that sizing for the
 * current bounds before it stretches the titles. The outlets must be set before either runs.
 */
#include "shopping/QuotasTableViewCell.h"

#include "platform/foundation/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

#include <algorithm>

namespace {

const foundation::Array& alternativesOf(const foundation::Value& item)
{
    // Static, so the reference returned for an item without alternatives stays valid after the
    // call.
    static const foundation::Array none;
    const auto* alternatives = item["alternativeItems"].array();
    return alternatives ? *alternatives : none;
}

} // namespace

QuotasTableViewCell::QuotasTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
    registerQuotasTableViewCellNib();
}

QuotasTableViewCell::~QuotasTableViewCell() = default;


std::shared_ptr<QuotasTableViewCell> QuotasTableViewCell::quotasTableViewCell()
{
    registerQuotasTableViewCellNib();
    return loadCell<QuotasTableViewCell>("QuotasTableViewCell");
}

void QuotasTableViewCell::setQuotasItem(const foundation::Value& item)
{
    if (item == m_quotasItem)
        return;
    // Stored before the slots are sized, because changeWidhtForLastElement() reads the stored
    // allowance and not the argument.
    m_quotasItem = item;
    quotasItemTitlLabel->setText(item["title"].stringValue());

    // A reused row still carries the previous allowance, so all slots are emptied before the
    // needed ones are filled.
    for (auto& slot : quotasAlternativeViews) {
        slot->setHidden(true);
        slot->clear();
    }
    textQuotasItemTitlLabel->setHidden(true);
    textQuotasItemSubtitlLabel->setHidden(true);

    // At most three: the alternatives fill the rightmost slots in their order.
    const auto& alternatives = alternativesOf(item);
    const std::size_t n = std::min<std::size_t>(alternatives.size(), SlotCount);
    for (std::size_t i = 0; i < n; ++i) {
        // With two alternatives the offset is 1, so they land in slots 1 and 2 and slot 0 stays
        // hidden.
        auto& slot = *quotasAlternativeViews[i + SlotCount - n];
        const auto& alternative = alternatives[i];
        slot.setHidden(false);
        slot.alternativeItemTitle->setText(alternative["title"].stringValue());
        slot.alternativeItemImageView->setImage(ui::Image::imageNamed(alternative["image"].stringValue()));
        slot.setNeedsLayout();
    }

    if (const auto* subtitle = item["subtitle"].string()) {
        textQuotasItemTitlLabel->setText(item["title"].stringValue());
        textQuotasItemSubtitlLabel->setText(*subtitle);
        textQuotasItemTitlLabel->setHidden(false);
        textQuotasItemSubtitlLabel->setHidden(false);
        // Emptied and not hidden, so setting the text at the next allowance is enough to bring the
        // single title back.
        quotasItemTitlLabel->setText({});
    }
    changeWidhtForLastElement();
    didShowQuotasItem();
    setNeedsLayout();
}

void QuotasTableViewCell::changeWidhtForLastElement()
{
    const auto& alternatives = alternativesOf(m_quotasItem);
    double width = QuotasAlternativeView::Width;
    // Only a lone alternative may widen, as its neighbours' slots are then unused. In a row 320
    // wide, a title of 41 characters gives width 110 and x 200; one of 40 keeps 70 and x 240.
    if (alternatives.size() == 1 && foundation::utf8CharacterCount(alternatives[0]["title"].stringValue()) > WideTitleLength)
        width = WideSlotWidth;
    double x = bounds().width() - width - RightMargin;
    if (!alternatives.empty() && alternatives[0]["image"].stringValue() == "twoBottlesPacks")
        x -= TwoBottlesShift;
    auto& last = *quotasAlternativeViews[SlotCount - 1];
    last.setFrame({x, last.frame().y(), width, last.frame().height()});
}

void QuotasTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    changeWidhtForLastElement();
    // The titles take the room left of the first slot in use.
    double right = bounds().width() - RightMargin;
    // Slots fill from the right, so the first visible one is the leftmost in use. If it stands at
    // 240, the titles end at 234, and a label at x 10 becomes 224 wide; with no slot in use they
    // run to the right margin.
    for (auto& slot : quotasAlternativeViews)
        if (!slot->isHidden()) {
            right = slot->frame().x() - 6;
            break;
        }
    for (auto* label : {quotasItemTitlLabel.get(), textQuotasItemTitlLabel.get(), textQuotasItemSubtitlLabel.get()}) {
        auto frame = label->frame();
        label->setFrame({frame.x(), frame.y(), std::max(0.0, right - frame.x()), frame.height()});
    }
}
