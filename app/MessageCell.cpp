/*
 * Fills one message row and works out the height it needs. The table asks heightForData() for the
 * height, which needs no cell, while update() fills the labels from the message stored by
 * setData(). Both take the text from shownMessage() and base their limits on the same length
 * count, so a change to one usually needs the other checked.
 */
#include "app/MessageCell.h"

#include "core/TextAdditions.h"
#include "core/Utils.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Nib.h"

#include <algorithm>

namespace {

// The text's length as the platform's strings count it: UTF-16 code units.
long textLength(std::string_view text)
{
    long units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte
        // A lead byte from 0xF0 up starts a four-byte character, which takes two UTF-16 units.
        // "aé😀" is 7 bytes and counts 1 + 1 + 2 = 4.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

MessageCell::MessageCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ReuseIdentifier)
{
}

std::shared_ptr<MessageCell> MessageCell::loadFromNib(ui::Responder* owner)
{
    registerMessageCellNib();
    return std::dynamic_pointer_cast<MessageCell>(ui::Nib::loadFirst("MessageCell", owner));
}

int MessageCell::numberOfLinesForText(std::string_view text)
{
    // 3000 units allow 100 lines; up to 1500 units the floor of 50 applies.
    return int(std::max(textLength(text) / 30, 50L));
}

void MessageCell::update()
{
    using foundation::localizedString;
    const foundation::DateFormatter& formatter = Utils::dateFriendlyFormatter();

    labelValidFrom->setText(localizedString("messages.valid.from"));
    // The date follows the translated word: with the label at x 10 and fitted to 52 wide, the date
    // starts at 10 + 52 + 5 = 67. The height is set back to 15 because sizeToFit() changes it too.
    labelValidFrom->sizeToFit();
    ui::Rect from = labelValidFrom->frame();
    from.size.height = 15;
    labelValidFrom->setFrame(from);
    ui::Rect fromDate = labelValidFromDate->frame();
    fromDate.origin.x = from.origin.x + from.size.width + 5;
    labelValidFromDate->setFrame(fromDate);
    labelValidTo->setText(localizedString("messages.valid.to"));

    // An open start reads as "now" and an open end as "never"; without a message both apply.
    auto start = m_data ? m_data->start() : std::nullopt;
    auto end = m_data ? m_data->end() : std::nullopt;
    labelValidFromDate->setText(start ? formatter.string(*start) : localizedString("messages.now"));
    labelValidToDate->setText(end ? formatter.string(*end) : localizedString("messages.never"));

    std::string text = m_data ? m_data->shownMessage() : std::string();
    labelTitle->setText(m_data ? m_data->shownTitle() : std::string());
    // Must come before the next line, which moves the text away.
    labelMessage->setNumberOfLines(numberOfLinesForText(text));
    labelMessage->setText(std::move(text));
}

double MessageCell::heightForData(const NotificationRef& message)
{
    std::string text = message ? message->shownMessage() : std::string();
    if (text.empty())
        return EmptyHeight;
    // Whole-number half of the length: 1000 units allow 500 points, while 600 or fewer get the
    // floor of 300.
    const double maxHeight = std::max(double(textLength(text) * 20 / 40), 300.0);
    ui::Size size = safeSizeWithFont(text, ui::Font::fontWithName(TextFont, TextFontSize), {TextWidth, maxHeight},
                                     ui::LineBreakMode::WordWrap);
    return size.height + TextMargin;
}
