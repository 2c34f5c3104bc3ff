/*
 * Reads CSS text into rules and works out which declarations apply to an element. addRules strips
 * comments and cuts the text into selector lists and bodies; addRule stores each body once and
 * points one rule at it for every selector it can use. cascade matches those rules against an
 * element, adds the element's inline style through the same declaration parser, and sorts the
 * result. Sheets have to be added in page order, since a body's index serves as its source order,
 * and all calls share the same limits on text and rules.
 */
#include "platform/web/StyleSheet.h"

#include "platform/web/CssText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <tuple>

namespace web {

namespace {

using css::isSpace;
using css::lowercase;
using css::trimmed;

// Bytes from 0x80 up count as name characters, so names in UTF-8 stay whole. The cast is needed
// because isalnum is undefined for negative values.
bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '_' || u >= 0x80;
}

// Comments become one space, so the scanners below need not know them.
std::string withoutComments(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css[i] == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            const std::size_t end = css.find("*/", i + 2);
            if (end == std::string_view::npos)
                break;
            out += ' ';
            // Leaves i on the closing slash; the loop's own increment steps past it.
            i = end + 1;
            continue;
        }
        out += css[i];
    }
    return out;
}

// The index just past the block whose '{' is at `open`, skipping quoted text; npos when it never
// closes.
std::size_t blockEnd(std::string_view text, std::size_t open)
{
    // Counts nested braces, so for "{a{b}c}" with open at 0 the result is 7, one past the outer
    // brace.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Splits at `separator` outside quotes and brackets.
std::vector<std::string_view> splitTopLevel(std::string_view text, char separator)
{
    // The parts are views into text, which has to outlive them. Splitting "a:url(x;y);b:c" at ';'
    // gives "a:url(x;y)" and "b:c".
    std::vector<std::string_view> parts;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[') {
            // Round and square brackets share one depth count, and a stray closing one is ignored
            // instead of taking the count below zero.
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == separator && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so callers get at least one part and have to skip
    // blank ones.
    parts.push_back(text.substr(std::min(start, text.size())));
    return parts;
}

// Takes a trailing "! important" (any case) off the value.
bool takeImportant(std::string_view& value)
{
    // Cuts "red ! IMPORTANT" down to "red". Without the "!" the word is an ordinary part of the
    // value, which then stays untouched.
    constexpr std::string_view Word = "important";
    if (value.size() < Word.size() || lowercase(value.substr(value.size() - Word.size())) != Word)
        return false;
    std::string_view rest = trimmed(value.substr(0, value.size() - Word.size()));
    if (rest.empty() || rest.back() != '!')
        return false;
    value = trimmed(rest.substr(0, rest.size() - 1));
    return true;
}

} // namespace

bool StyleSheet::Selector::matches(std::string_view elementTag, std::string_view elementId,
                                   const std::vector<std::string_view>& elementClasses) const
{
    // An empty field of the selector puts no condition on the element. Tags are compared exactly
    // and parseSelector stores them in lower case, so the caller has to pass a lower-case tag; ids
    // and classes keep their case.
    if (!tag.empty() && tag != "*" && tag != elementTag)
        return false;
    if (!id.empty() && id != elementId)
        return false;
    return std::ranges::all_of(classes, [&](const std::string& name) {
        return std::ranges::find(elementClasses, std::string_view(name)) != elementClasses.end();
    });
}

// One compound selector: [tag|*] then any of .class and one #id. Combinators, attributes and
// pseudo-classes make it unusable (false), and its rule is dropped for it.
bool StyleSheet::parseSelector(std::string_view text, Selector& selector)
{
    text = trimmed(text);
    if (text.empty())
        return false;
    std::size_t i = 0;
    // Reads the name at i and moves i past it; the result is empty when no name character stands
    // there.
    auto name = [&]() {
        const std::size_t start = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    if (text[0] == '*') {
        selector.tag.assign(1, '*');
        i = 1;
    } else if (isNameChar(text[0])) {
        selector.tag = lowercase(name());
    }
    int classes = 0, ids = 0;
    while (i < text.size()) {
        // Whatever follows the tag is taken as a mark and a name. "p > a" fails on the empty name
        // after the space, "p a" and "a:hover" on a mark that is neither "." nor "#". The selector
        // may be partly filled by then, so on false the caller has to discard it.
        const char mark = text[i++];
        const std::string_view part = name();
        if (part.empty())
            return false;
        if (mark == '.') {
            selector.classes.emplace_back(part);
            ++classes;
        } else if (mark == '#' && ids == 0) {
            selector.id = std::string(part);
            ++ids;
        } else {
            return false;
        }
    }
    const int tags = !selector.tag.empty() && selector.tag != "*" ? 1 : 0;
    // "p.note#main" scores 10000 + 100 + 1 = 10101; "*" adds nothing.
    selector.specificity = ids * 10000 + classes * 100 + tags;
    return true;
}

void StyleSheet::addRule(std::string_view selectors, std::string_view body)
{
    auto declarations = parseDeclarations(body);
    if (declarations.empty())
        return;
    // The index the body will have once it is stored. The rules are added first, and the body
    // follows only if at least one selector was usable, so no body is kept without a rule.
    const std::size_t block = m_blocks.size();
    bool used = false;
    for (std::string_view text : splitTopLevel(selectors, ',')) {
        Selector selector;
        // A selector that can't be used drops only itself: "p, a:hover, .note" still gives two
        // rules, both pointing at the same body.
        if (m_rules.size() >= MaximumRules || !parseSelector(text, selector))
            continue;
        m_rules.push_back({std::move(selector), block});
        used = true;
    }
    if (used)
        m_blocks.push_back(std::move(declarations));
}

void StyleSheet::addRules(std::string_view css)
{
    if (m_textSize >= MaximumTextSize)
        return;
    // The limit covers all calls together and counts comments too, as the text is measured before
    // they are removed.
    css = css.substr(0, MaximumTextSize - m_textSize);
    m_textSize += css.size();
    const std::string text = withoutComments(css);
    std::size_t at = 0;
    while (at < text.size() && m_rules.size() < MaximumRules) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at >= text.size())
            break;
        const std::string_view rest = std::string_view(text).substr(at);
        // Old pages hide their sheets from ancient browsers in comment marks.
        if (rest.starts_with("<!--") || rest.starts_with("-->")) {
            at += rest.starts_with("<!--") ? 4 : 3;
            continue;
        }
        if (text[at] == '@') {
            // At-rules (@import, @media, @font-face...): nothing of them applies, nothing is fetched.
            const std::size_t stop = text.find_first_of(";{", at);
            if (stop == std::string::npos)
                break;
            // A statement such as @import ends at its semicolon; a block is skipped with
            // everything nested in it, so "@media x{p{a:b}}q{c:d}" goes on at "q". A block that
            // never closes gives npos, which ends the loop.
            at = text[stop] == ';' ? stop + 1 : blockEnd(text, stop);
            continue;
        }
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos)
            break;
        // An unclosed last rule still counts, as in browsers.
        const std::size_t end = blockEnd(text, open);
        // end is one past the closing brace, so the body stops at end - 1: in "p{a:b}" open is 1,
        // end is 6 and the body is the three characters from 2.
        const std::size_t bodyEnd = end == std::string::npos ? text.size() : end - 1;
        addRule(std::string_view(text).substr(at, open - at), std::string_view(text).substr(open + 1, bodyEnd - open - 1));
        at = end == std::string::npos ? text.size() : end;
    }
}

std::vector<StyleDeclaration> StyleSheet::parseDeclarations(std::string_view text)
{
    std::vector<StyleDeclaration> declarations;
    for (std::string_view part : splitTopLevel(text, ';')) {
        // Only the first colon separates name from value, so later ones stay in the value.
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = trimmed(part.substr(0, colon));
        std::string_view value = trimmed(part.substr(colon + 1));
        if (name.empty() || !std::ranges::all_of(name, isNameChar))
            continue;
        // Taken off before the check for an empty value, so "color: !important" is dropped.
        const bool important = takeImportant(value);
        if (value.empty())
            continue;
        declarations.push_back({lowercase(name), std::string(value), important});
    }
    return declarations;
}

std::vector<StyleDeclaration> StyleSheet::cascade(std::string_view tag, std::string_view id, std::string_view classes,
                                                  std::string_view inlineStyle) const
{
    // The entries point into m_blocks and own, so both have to stay unchanged until the
    // declarations are copied out.
    struct Entry {
        bool important;
        int specificity;
        std::size_t order;
        const StyleDeclaration* declaration;
    };
    std::vector<Entry> entries;
    const auto elementClasses = css::words(classes);
    // A body reached through two matching selectors is entered once for each; the copy with the
    // higher specificity sorts later and so decides.
    for (const Rule& rule : m_rules) {
        if (!rule.selector.matches(tag, id, elementClasses))
            continue;
        for (const StyleDeclaration& declaration : m_blocks[rule.block])
            entries.push_back({declaration.important, rule.selector.specificity, rule.block, &declaration});
    }
    const auto own = parseDeclarations(inlineStyle);
    // The highest specificity and an order past the last body put the inline style after all rules
    // of equal importance. An important rule still sorts after an inline declaration that is not
    // important.
    for (const StyleDeclaration& declaration : own)
        entries.push_back({declaration.important, INT_MAX, m_blocks.size(), &declaration});
    // Declarations of one body tie on all three keys, so the sort has to be stable to keep them in
    // written order.
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        return std::tie(a.important, a.specificity, a.order) < std::tie(b.important, b.specificity, b.order);
    });
    // Overridden declarations stay in the result; the caller applies them in order and lets the
    // last one for a property stand.
    std::vector<StyleDeclaration> out;
    out.reserve(entries.size());
    for (const Entry& entry : entries)
        out.push_back(*entry.declaration);
    return out;
}

} // namespace web
