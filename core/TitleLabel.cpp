/*
 * A label that shows its text in capitals; the root locale makes the result independent of the
 * device's language, so "i" becomes a plain "I" even in Turkish.
 */
#include "core/TitleLabel.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

TitleLabel::TitleLabel(ui::Rect frame)
    : ui::Label(frame)
{
    setFont(ui::Font::fontWithName("Ardane-Bold", 20));
}

void TitleLabel::setText(std::optional<std::string> text)
{
    if (!text) {
        ui::Label::setText({});
        return;
    }
    std::string upper;
    icu::UnicodeString::fromUTF8(*text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    ui::Label::setText(std::move(upper));
}
