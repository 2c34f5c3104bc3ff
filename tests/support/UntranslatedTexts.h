#pragma once
// Finds texts that a screen shows the same in Norwegian and English. The screen is built once in
// each language; labels (button titles too) are paired in view-tree order, and a pair that reads
// the same and holds a word is a text fixed in code instead of taken from the string tables.
// Names that are the same in both languages are passed as allowed. Main thread only.

#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

inline void collectLabelTexts(const ui::View& view, std::vector<std::string>& texts)
{
    if (const auto* label = dynamic_cast<const ui::Label*>(&view))
        texts.push_back(label->text());
    for (const auto& child : view.subviews())
        collectLabelTexts(*child, texts);
}

// A word: three letters in a row (zone names such as "P10", times and prices are not words).
inline bool holdsWord(const std::string& text)
{
    int run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
        run = letter ? run + 1 : (c >= 0x80 ? run : 0); // UTF-8 continuation bytes stay in the run
        if (run >= 3)
            return true;
    }
    return false;
}

// `build` makes the screen in the current language and hands back its root view; it is called
// twice. Returns the texts shown alike in both languages, or a note when the two trees differ.
inline std::vector<std::string> untranslatedTexts(const std::function<std::shared_ptr<ui::View>()>& build,
                                                  const std::vector<std::string>& allowed = {})
{
    std::vector<std::string> english, norwegian;
    foundation::setCurrentLanguageForTesting("en");
    collectLabelTexts(*build(), english);
    foundation::setCurrentLanguageForTesting("nb");
    collectLabelTexts(*build(), norwegian);
    foundation::setCurrentLanguageForTesting("");
    if (english.size() != norwegian.size())
        return {"the screen has " + std::to_string(english.size()) + " labels in English and "
                + std::to_string(norwegian.size()) + " in Norwegian"};
    std::vector<std::string> alike;
    for (std::size_t i = 0; i < english.size(); ++i)
        if (english[i] == norwegian[i] && holdsWord(english[i])
            && std::find(allowed.begin(), allowed.end(), english[i]) == allowed.end())
            alike.push_back(english[i]);
    return alike;
}

} // namespace testsupport
