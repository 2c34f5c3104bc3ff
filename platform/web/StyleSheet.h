#pragma once
// The rules of a page's style elements, reduced to what the web view draws: selectors of one
// element (a tag, classes and an id, as "p", "p.title", ".note", "#main", or lists of them) with
// their declarations; rules with any other selector, at-rules and comments are dropped, and no
// address in a sheet is ever fetched. A plain value: build it on any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct StyleDeclaration {
    std::string property; // lower case
    std::string value;    // trimmed, "!important" taken off
    bool important = false;
    bool operator==(const StyleDeclaration&) const = default;
};

class StyleSheet {
public:
    // Text beyond these bounds is ignored: a hostile page cannot make matching costly.
    static constexpr std::size_t MaximumTextSize = 256 * 1024;
    static constexpr std::size_t MaximumRules = 2000;

    // Adds the rules of one style element's text after those already held.
    void addRules(std::string_view css);
    bool empty() const { return m_rules.empty(); }

    // The declarations that apply to an element, earliest first so that a later one wins:
    // ordered by importance, then selector specificity, then source order, with the element's own
    // style attribute above every rule of its importance.
    std::vector<StyleDeclaration> cascade(std::string_view tag, std::string_view id, std::string_view classes,
                                          std::string_view inlineStyle) const;

    // The declarations of a style attribute or a rule's body ("color: #333; margin: 0 !important").
    static std::vector<StyleDeclaration> parseDeclarations(std::string_view text);

private:
    struct Selector {
        std::string tag; // empty or "*" for any
        std::string id;
        std::vector<std::string> classes;
        int specificity = 0;
        bool matches(std::string_view tag, std::string_view id, const std::vector<std::string_view>& classes) const;
    };
    struct Rule {
        Selector selector;
        std::size_t block = 0; // index into m_blocks; also the source order
    };

    static bool parseSelector(std::string_view text, Selector& selector);
    void addRule(std::string_view selectors, std::string_view body);

    std::vector<std::vector<StyleDeclaration>> m_blocks;
    std::vector<Rule> m_rules;
    std::size_t m_textSize = 0;
};

} // namespace web
