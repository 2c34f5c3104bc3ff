#include "platform/web/HTMLPage.h"

#include <libxml/HTMLparser.h>
#include <libxml/uri.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <memory>

namespace web {

namespace {

using Kind = HTMLPage::BlockKind;

// Elements whose whole subtree never shows: code, styling, embedded documents, forms and
// media this view cannot play.
constexpr std::array SkippedElements{
    "script", "style", "noscript", "template", "iframe", "frame", "frameset", "object", "embed",
    "applet", "form", "input", "button", "select", "textarea", "option", "svg", "math", "canvas",
    "audio", "video", "head", "meta", "link", "base", "title",
};

constexpr std::array BlockElements{
    "p", "div", "section", "article", "header", "footer", "nav", "main", "aside", "blockquote",
    "pre", "table", "tr", "td", "th", "dl", "dt", "dd", "figure", "figcaption", "address", "hr",
    "center", "body", "html", "caption", "tbody", "thead", "tfoot",
};

// Deeper than this the rest of a subtree is dropped; keeps hostile nesting off the stack.
constexpr int MaximumDepth = 200;

bool isOneOf(std::string_view name, const auto& names)
{
    return std::ranges::any_of(names, [&](const char* candidate) { return name == candidate; });
}

std::string_view nameOf(xmlNode* node)
{
    return node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

std::string attribute(xmlNode* node, const char* name)
{
    std::unique_ptr<xmlChar, void (*)(void*)> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)),
                                                    xmlFree);
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
}

int headingLevel(std::string_view name)
{
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
        return name[1] - '0';
    return 0;
}

class Builder {
public:
    explicit Builder(std::string_view baseURL) : m_base(baseURL) {}

    HTMLPage build(xmlDoc* document)
    {
        if (xmlNode* root = xmlDocGetRootElement(document)) {
            findTitle(root, 0);
            walk(root, 0);
        }
        flush();
        return std::move(m_page);
    }

private:
    struct ListState {
        bool ordered = false;
        int next = 1;
    };

    void findTitle(xmlNode* node, int depth)
    {
        for (xmlNode* child = node->children; child && depth < MaximumDepth; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (nameOf(child) == "title") {
                std::unique_ptr<xmlChar, void (*)(void*)> text(xmlNodeGetContent(child), xmlFree);
                if (text)
                    m_page.title = collapsed(reinterpret_cast<const char*>(text.get()));
                return;
            }
            if (nameOf(child) == "head" || nameOf(child) == "html")
                findTitle(child, depth + 1);
        }
    }

    static std::string collapsed(std::string_view text)
    {
        std::string out;
        bool space = false;
        for (char c : text) {
            if (isSpace(c)) {
                space = !out.empty();
                continue;
            }
            if (space)
                out += ' ';
            space = false;
            out += c;
        }
        return out;
    }

    void walk(xmlNode* node, int depth)
    {
        if (depth > MaximumDepth)
            return;
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                addText(reinterpret_cast<const char*>(child->content));
            else if (child->type == XML_ELEMENT_NODE)
                element(child, depth + 1);
        }
    }

    void element(xmlNode* node, int depth)
    {
        const std::string_view name = nameOf(node);
        if (isOneOf(name, SkippedElements))
            return;
        if (name == "br") {
            lineBreak();
        } else if (name == "img") {
            image(node);
        } else if (int level = headingLevel(name)) {
            startBlock(Kind::Heading, level);
            ++m_bold;
            walk(node, depth);
            --m_bold;
            flush();
        } else if (name == "ul" || name == "ol" || name == "menu") {
            flush();
            m_lists.push_back({name == "ol", 1});
            walk(node, depth);
            m_lists.pop_back();
            flush();
        } else if (name == "li") {
            int number = 0;
            if (!m_lists.empty() && m_lists.back().ordered)
                number = m_lists.back().next++;
            startBlock(Kind::ListItem, std::max<int>(1, int(m_lists.size())), number);
            walk(node, depth);
            flush();
        } else if (name == "a") {
            const int saved = m_link;
            if (std::string href = resolveWebURL(attribute(node, "href"), m_base); !href.empty()) {
                m_link = int(m_page.links.size());
                m_page.links.push_back(std::move(href));
            }
            walk(node, depth);
            m_link = saved;
        } else if (name == "b" || name == "strong") {
            ++m_bold;
            walk(node, depth);
            --m_bold;
        } else if (name == "i" || name == "em" || name == "cite") {
            ++m_italic;
            walk(node, depth);
            --m_italic;
        } else if (isOneOf(name, BlockElements)) {
            flush();
            walk(node, depth);
            flush();
        } else {
            walk(node, depth);
        }
    }

    void startBlock(Kind kind, int level, int number = 0)
    {
        flush();
        m_current.kind = kind;
        m_current.level = level;
        m_current.number = number;
    }

    void addText(const char* raw)
    {
        if (!raw)
            return;
        std::string_view text(raw);
        for (char c : text) {
            if (isSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            if (m_pendingSpace && !m_current.runs.empty() && !endsWithBreak())
                appendChar(' ');
            m_pendingSpace = false;
            appendChar(c);
        }
    }

    bool endsWithBreak() const
    {
        const std::string& last = m_current.runs.back().text;
        return !last.empty() && last.back() == '\n';
    }

    void appendChar(char c)
    {
        const bool bold = m_bold > 0, italic = m_italic > 0;
        if (m_current.runs.empty() || m_current.runs.back().bold != bold || m_current.runs.back().italic != italic
            || m_current.runs.back().link != m_link)
            m_current.runs.push_back({{}, bold, italic, m_link});
        m_current.runs.back().text += c;
    }

    void lineBreak()
    {
        m_pendingSpace = false;
        if (!m_current.runs.empty())
            appendChar('\n');
    }

    void image(xmlNode* node)
    {
        std::string src = resolveWebURL(attribute(node, "src"), m_base);
        if (src.empty())
            return;
        const Kind kind = m_current.kind;
        const int level = m_current.level;
        flush();
        HTMLPage::Block block;
        block.kind = Kind::Image;
        block.imageURL = std::move(src);
        m_page.blocks.push_back(std::move(block));
        // Text after the picture carries on in a block like the one it interrupted.
        m_current.kind = kind == Kind::ListItem ? Kind::Paragraph : kind;
        m_current.level = level;
    }

    void flush()
    {
        while (!m_current.runs.empty()) {
            std::string& last = m_current.runs.back().text;
            while (!last.empty() && (last.back() == '\n' || last.back() == ' '))
                last.pop_back();
            if (!last.empty())
                break;
            m_current.runs.pop_back();
        }
        if (!m_current.runs.empty())
            m_page.blocks.push_back(std::move(m_current));
        m_current = {};
        m_pendingSpace = false;
    }

    std::string m_base;
    HTMLPage m_page;
    HTMLPage::Block m_current;
    std::vector<ListState> m_lists;
    int m_bold = 0;
    int m_italic = 0;
    int m_link = -1;
    bool m_pendingSpace = false;
};

bool hasWebScheme(std::string_view url)
{
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string head = lower(url.substr(0, 8));
    return head.starts_with("http://") || head.starts_with("https://");
}

} // namespace

std::string resolveWebURL(std::string_view reference, std::string_view base)
{
    std::string trimmed(reference);
    while (!trimmed.empty() && isSpace(trimmed.back()))
        trimmed.pop_back();
    trimmed.erase(0, std::min(trimmed.size(), trimmed.find_first_not_of(" \t\r\n\f")));
    if (trimmed.empty() || trimmed.size() > 8192)
        return {};
    std::string resolved = trimmed;
    if (!base.empty() && !hasWebScheme(trimmed)) {
        const std::string baseText(base);
        std::unique_ptr<xmlChar, void (*)(void*)> built(
            xmlBuildURI(reinterpret_cast<const xmlChar*>(trimmed.c_str()),
                        reinterpret_cast<const xmlChar*>(baseText.c_str())),
            xmlFree);
        if (!built)
            return {};
        resolved = reinterpret_cast<const char*>(built.get());
    }
    return hasWebScheme(resolved) ? resolved : std::string();
}

std::string HTMLPage::Block::text() const
{
    std::string out;
    for (const Run& run : runs)
        out += run.text;
    return out;
}

std::string HTMLPage::text() const
{
    std::string out;
    for (const Block& block : blocks) {
        if (block.kind == BlockKind::Image)
            continue;
        if (!out.empty())
            out += '\n';
        out += block.text();
    }
    return out;
}

HTMLPage HTMLPage::parse(std::string_view html, std::string_view baseURL)
{
    if (html.empty() || html.size() > INT_MAX)
        return {};
    // Entities stay unexpanded beyond the predefined ones; nothing is ever fetched.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8", options), xmlFreeDoc);
    if (!document)
        return {};
    return Builder(baseURL).build(document.get());
}

} // namespace web
