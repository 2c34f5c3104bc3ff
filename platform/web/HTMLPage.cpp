/*
 * Turns HTML into a flat list of blocks with styled text runs, image addresses, links and the
 * spacing between them. The bytes are parsed into a libxml2 tree, and Builder then goes over it in
 * turn for the title, the style sheets and the content. During the content walk, elements push and
 * pop styles, containers and lists, while text gathers in one current block that flush moves to
 * the page whenever a block element opens or closes or a picture interrupts. Link and image
 * addresses pass through resolveWebURL, so those kept are http or https.
 */
#include "platform/web/HTMLPage.h"

#include "platform/web/ElementStyle.h"
#include "platform/web/StyleSheet.h"

#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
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
    "script", "style", "noscript", "template", "iframe", "frame", "frameset", "object",
    "applet", "form", "input", "button", "select", "textarea", "option", "svg", "math", "canvas",
    "audio", "video", "head", "meta", "link", "base", "title",
};

// Where style elements are not looked for: inside these a sheet would not apply in a browser
// with scripts off either.
constexpr std::array StyleFreeElements{
    "script", "noscript", "template", "iframe", "frame", "frameset", "object", "applet",
    "textarea", "svg", "math", "title",
};

// Empty elements the parser does not know as empty: it hangs what follows them under them. They
// show nothing (an embed never loads) and what hangs under them is their following siblings.
constexpr std::array UnknownEmptyElements{"embed", "source", "track", "wbr", "keygen"};

// Headings, lists and li are missing here because isBlockElement tests for them separately.
constexpr std::array BlockElements{
    "p", "div", "section", "article", "header", "footer", "nav", "main", "aside", "blockquote",
    "pre", "table", "tr", "td", "th", "dl", "dt", "dd", "figure", "figcaption", "address", "hr",
    "center", "body", "html", "caption", "tbody", "thead", "tfoot",
};

// Deeper than this the rest of a subtree is dropped; keeps hostile nesting off the stack.
constexpr int MaximumDepth = 200;
// The view's own look where a page sets nothing: 8 points around the body and below each block.
constexpr double BodyMargin = 8;
constexpr double BlockSpacing = 8;
// Families one page may name; further ones draw in the system font, so a page cannot fill the
// process's font cache.
constexpr std::size_t MaximumFamilies = 8;

const ui::Color LinkColor = ui::Color::rgb255(64, 128, 224);

// Comparing a string_view with a C string compares the characters, not the pointers.
bool isOneOf(std::string_view name, const auto& names)
{
    return std::ranges::any_of(names, [&](const char* candidate) { return name == candidate; });
}

// The view points into the node's own name, so it is good only while the document lives.
std::string_view nameOf(xmlNode* node)
{
    return node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

// xmlGetProp returns a copy that the caller has to release with xmlFree. A missing attribute and
// an empty one both give an empty string.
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

// Returns 0 for anything but h1 to h6, so the result also serves as a yes or no: "h3" gives 3 and
// "hr" gives 0.
int headingLevel(std::string_view name)
{
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
        return name[1] - '0';
    return 0;
}

double headingSize(int level)
{
    // Level 2 gives 21; the clamp keeps the index inside the table.
    constexpr double sizes[] = {24, 21, 18, 16, 15, 14};
    return sizes[std::clamp(level, 1, 6) - 1];
}

bool isListElement(std::string_view name)
{
    return name == "ul" || name == "ol" || name == "menu";
}

bool isBlockElement(std::string_view name)
{
    return headingLevel(name) || isListElement(name) || name == "li" || isOneOf(name, BlockElements);
}

// The view's defaults, beneath every rule of the page.
void applyDefaults(std::string_view name, bool isLink, ElementStyle& style)
{
    // Lists and html add no space of their own; the blocks inside them bring it.
    if (name == "body")
        style.margin = {BodyMargin, BodyMargin, BodyMargin, BodyMargin};
    else if (isBlockElement(name) && name != "html" && !isListElement(name))
        style.margin.bottom = BlockSpacing;
    if (int level = headingLevel(name)) {
        style.bold = true;
        style.fontSize = headingSize(level);
    } else if (name == "b" || name == "strong") {
        style.bold = true;
    } else if (name == "i" || name == "em" || name == "cite") {
        style.italic = true;
    } else if (isLink) {
        style.color = LinkColor;
    }
}

// Builds one page and is then spent, as build moves the page out. The style and container stacks
// each start with one entry and every push is matched by a pop, so back() is valid throughout the
// walk.
class Builder {
public:
    explicit Builder(std::string_view baseURL) : m_base(baseURL) {}

    HTMLPage build(xmlDoc* document)
    {
        if (xmlNode* root = xmlDocGetRootElement(document)) {
            findTitle(root, 0);
            // Rules apply wherever their sheet stands, so every sheet is read first.
            collectStyles(document->children, 0);
            walk(document->children, 0);
        }
        // Text still open at the end becomes the last block. Spacing left over after it has no
        // following block to go above, so it becomes the page's spaceAfter.
        flush(false);
        m_page.spaceAfter = m_fixedSpace + m_pendingMargin;
        return std::move(m_page);
    }

private:
    // One entry per open list; next is the number the following item of an ordered list takes.
    struct ListState {
        bool ordered = false;
        int next = 1;
    };

    // An open block element: where its content stands and how its lines run.
    struct Container {
        // Both insets are measured from the page's edges, with those of all enclosing blocks
        // already added in.
        double left = 0;
        double right = 0;
        std::optional<double> width;
        ui::TextAlignment alignment = ui::TextAlignment::Natural;
        bool breakAnywhere = false;
    };

    // Descends only into html and head, so a title element within the body, such as one in an svg,
    // is not taken for the page's.
    void findTitle(xmlNode* node, int depth)
    {
        for (xmlNode* child = node->children; child && depth < MaximumDepth; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (nameOf(child) == "title") {
                // xmlNodeGetContent returns a copy of the text that has to be released with
                // xmlFree.
                std::unique_ptr<xmlChar, void (*)(void*)> text(xmlNodeGetContent(child), xmlFree);
                if (text)
                    m_page.title = collapsed(reinterpret_cast<const char*>(text.get()));
                return;
            }
            if (nameOf(child) == "head" || nameOf(child) == "html")
                findTitle(child, depth + 1);
        }
    }

    // Visits sheets in document order, including those in the head, which the content walk skips.
    void collectStyles(xmlNode* first, int depth)
    {
        for (xmlNode* child = first; child && depth < MaximumDepth; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const std::string_view name = nameOf(child);
            if (name == "style") {
                std::unique_ptr<xmlChar, void (*)(void*)> text(xmlNodeGetContent(child), xmlFree);
                if (text)
                    m_sheet.addRules(reinterpret_cast<const char*>(text.get()));
            } else if (!isOneOf(name, StyleFreeElements)) {
                collectStyles(child->children, depth + 1);
            }
        }
    }

    static std::string collapsed(std::string_view text)
    {
        std::string out;
        bool space = false;
        for (char c : text) {
            if (isSpace(c)) {
                // A space is only noted here and written before the next visible character, so
                // none lands at either end: "  A \n B " gives "A B".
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

    // walk and element call each other, with depth growing by one for each level of elements.
    // Siblings are handled by the loop, so a long row of them does not deepen the stack.
    void walk(xmlNode* first, int depth)
    {
        if (depth > MaximumDepth)
            return;
        for (xmlNode* child = first; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
                addText(reinterpret_cast<const char*>(child->content));
            else if (child->type == XML_ELEMENT_NODE)
                element(child, depth + 1);
        }
    }

    ElementStyle styleOf(xmlNode* node, std::string_view name, bool isLink)
    {
        // The reference stays good because nothing is pushed to m_styles before this method
        // returns.
        const ElementStyle& parent = m_styles.back();
        ElementStyle style = parent.inheritedByChild();
        applyDefaults(name, isLink, style);
        const std::string own = attribute(node, "style");
        if (m_sheet.empty() && own.empty())
            return style;
        // Declarations go on top of the defaults, with relative font sizes taken from the parent:
        // "2em" on an h1 under a size of 15 gives 30, not twice the heading's 24.
        for (const StyleDeclaration& declaration :
             m_sheet.cascade(name, attribute(node, "id"), attribute(node, "class"), own))
            style.apply(declaration, parent.fontSize);
        return style;
    }

    void element(xmlNode* node, int depth)
    {
        const std::string_view name = nameOf(node);
        // Tested before any style is worked out, so a page's rules cannot bring these elements
        // back.
        if (isOneOf(name, SkippedElements))
            return;
        if (isOneOf(name, UnknownEmptyElements))
            return walk(node->children, depth);
        std::string href;
        // An anchor without a usable address leaves href empty; it then gets no link colour and no
        // entry in the links.
        if (name == "a")
            href = resolveWebURL(attribute(node, "href"), m_base);
        ElementStyle style = styleOf(node, name, !href.empty());
        if (style.displayNone)
            return;
        // Each branch below has to run on to the pop at the end; an early return would leave this
        // style in force for the siblings that follow.
        m_styles.push_back(std::move(style));
        // By index: the walk below grows the stack.
        const std::size_t at = m_styles.size() - 1;
        if (name == "br") {
            lineBreak();
        } else if (name == "img") {
            image(node);
        } else if (int level = headingLevel(name)) {
            // openBlock has to come before kind and level are set, because its flush resets
            // m_current.
            openBlock(m_styles[at]);
            m_current.kind = Kind::Heading;
            m_current.level = level;
            walk(node->children, depth);
            closeBlock(m_styles[at]);
        } else if (isListElement(name)) {
            openBlock(m_styles[at]);
            m_lists.push_back({name == "ol", 1});
            walk(node->children, depth);
            m_lists.pop_back();
            closeBlock(m_styles[at]);
        } else if (name == "li") {
            // 0 means no number. Items of an ordered list count up from 1, whatever blocks they
            // contain.
            int number = 0;
            if (!m_lists.empty() && m_lists.back().ordered)
                number = m_lists.back().next++;
            openBlock(m_styles[at]);
            m_current.kind = Kind::ListItem;
            // The level is the nesting depth of the lists, so an item in a list within a list gets
            // 2; the minimum of 1 covers an li outside any list.
            m_current.level = std::max<int>(1, int(m_lists.size()));
            m_current.number = number;
            walk(node->children, depth);
            closeBlock(m_styles[at]);
        } else if (name == "a") {
            // The former value is put back after the children, so text following a nested anchor
            // belongs to the outer link again.
            const int saved = m_link;
            if (!href.empty()) {
                // The index is taken before the push: with two links stored, the new one is number
                // 2.
                m_link = int(m_page.links.size());
                m_page.links.push_back(std::move(href));
            }
            walk(node->children, depth);
            m_link = saved;
        } else if (isBlockElement(name)) {
            openBlock(m_styles[at]);
            walk(node->children, depth);
            closeBlock(m_styles[at]);
        } else {
            // Inline elements open no block; the style pushed above is all they change.
            walk(node->children, depth);
        }
        m_styles.pop_back();
    }

    // Margins meeting between blocks collapse to the larger (a browser's rule); padding keeps
    // them apart.
    void openBlock(const ElementStyle& style)
    {
        flush(false);
        // A bottom margin of 8 meeting a top margin of 20 leaves 20, not 28.
        m_pendingMargin = std::max(m_pendingMargin, style.margin.top);
        // Padding settles the margin above it: 20 pending and a padding of 5 fix 25, and a child's
        // top margin of 10 then adds to that for 35.
        if (style.padding.top > 0) {
            m_fixedSpace += m_pendingMargin + style.padding.top;
            m_pendingMargin = 0;
        }
        // The new container's values are read from outer before push_back can move the storage;
        // outer must not be used after that.
        const Container& outer = m_containers.back();
        m_containers.push_back({outer.left + style.margin.left + style.padding.left,
                                outer.right + style.margin.right + style.padding.right, style.width,
                                style.textAlign, style.breakAnywhere});
    }

    void closeBlock(const ElementStyle& style)
    {
        // m_owner tells whether the open text began directly in this element. If so its own bottom
        // margin alone decides the space below; text begun in another container gets the default
        // spacing as a minimum.
        flush(m_owner == m_containers.size());
        if (style.padding.bottom > 0) {
            m_fixedSpace += m_pendingMargin + style.padding.bottom;
            m_pendingMargin = 0;
        }
        m_pendingMargin = std::max(m_pendingMargin, style.margin.bottom);
        // Popped last, since the comparison with m_owner above needs this container still on the
        // stack.
        m_containers.pop_back();
    }

    void placeBlock(HTMLPage::Block& block)
    {
        const Container& container = m_containers.back();
        block.insetLeft = container.left;
        block.insetRight = container.right;
        block.width = container.width;
        block.alignment = container.alignment;
        block.breakAnywhere = container.breakAnywhere;
    }

    // The run that text in the current style goes on: the last one when it matches.
    HTMLPage::Run& currentRun()
    {
        const ElementStyle& style = m_styles.back();
        // The first text fixes the block's placement and owner; inline elements that come later in
        // the block do not change them.
        if (m_current.runs.empty()) {
            placeBlock(m_current);
            m_owner = m_containers.size();
        }
        const std::string& family = familyOf(style);
        if (!m_current.runs.empty()) {
            // Text joins the last run only if nothing visible or clickable differs, so a span
            // without styling makes no new run, while a bold word splits its sentence into three.
            HTMLPage::Run& last = m_current.runs.back();
            if (last.bold == style.bold && last.italic == style.italic && last.link == m_link
                && last.fontFamily == family && last.fontSize == style.fontSize && last.color == style.color)
                return last;
        }
        HTMLPage::Run run;
        run.bold = style.bold;
        run.italic = style.italic;
        run.link = m_link;
        run.fontFamily = family;
        run.fontSize = style.fontSize;
        run.color = style.color;
        m_current.runs.push_back(std::move(run));
        return m_current.runs.back();
    }

    const std::string& familyOf(const ElementStyle& style)
    {
        // Static because the method returns a reference; it stands for the system font.
        static const std::string none;
        // A family already counted stays usable after the limit is reached; only new names are
        // turned down.
        if (style.fontFamily.empty() || std::ranges::find(m_families, style.fontFamily) != m_families.end())
            return style.fontFamily;
        if (m_families.size() >= MaximumFamilies)
            return none;
        m_families.push_back(style.fontFamily);
        return style.fontFamily;
    }

    void addText(const char* raw)
    {
        if (!raw)
            return;
        // Set at the first visible character and kept for the rest of this text node, within which
        // style and link cannot change. A node of white space alone therefore creates no run.
        HTMLPage::Run* run = nullptr;
        for (const char* c = raw; *c; ++c) {
            if (isSpace(*c)) {
                // The space waits across nodes, so in "a <b>b</b>" it goes to the start of the
                // bold run, and a space at the end of a block is never written.
                m_pendingSpace = true;
                continue;
            }
            if (!run) {
                // Worked out before currentRun, which may append a new empty run and so hide
                // whether there was text or a line break before.
                const bool spaced = m_pendingSpace && !m_current.runs.empty() && !endsWithBreak();
                run = &currentRun();
                if (spaced)
                    run->text += ' ';
            } else if (m_pendingSpace) {
                run->text += ' ';
            }
            m_pendingSpace = false;
            run->text += *c;
        }
    }

    // The block must have at least one run; addText checks that first.
    bool endsWithBreak() const
    {
        const std::string& last = m_current.runs.back().text;
        return !last.empty() && last.back() == '\n';
    }

    void lineBreak()
    {
        // White space before a break is dropped, and a break before any text in the block adds
        // nothing.
        m_pendingSpace = false;
        if (!m_current.runs.empty())
            currentRun().text += '\n';
    }

    void image(xmlNode* node)
    {
        // An image without a usable address returns before the flush, so the text around it stays
        // one block.
        std::string src = resolveWebURL(attribute(node, "src"), m_base);
        if (src.empty())
            return;
        // Taken out first because flush resets m_current.
        const Kind kind = m_current.kind;
        const int level = m_current.level;
        flush(false);
        HTMLPage::Block block;
        block.kind = Kind::Image;
        block.imageURL = std::move(src);
        placeBlock(block);
        // Uses up the waiting space as flush does, then leaves the default spacing to collapse
        // with whatever margin follows.
        block.spaceBefore = m_fixedSpace + m_pendingMargin;
        m_fixedSpace = 0;
        m_pendingMargin = BlockSpacing;
        m_page.blocks.push_back(std::move(block));
        // Text after the picture carries on in a block like the one it interrupted.
        m_current.kind = kind == Kind::ListItem ? Kind::Paragraph : kind;
        m_current.level = level;
    }

    // Ends the current block. A block its own element closes takes that element's margins; one
    // cut off by a child block or a picture (text straight in a container) gets the view's
    // default spacing below it.
    void flush(bool closedByOwner)
    {
        // Trims breaks and spaces from the end, across runs if need be, so text followed by two
        // breaks ends at the text and a block holding only breaks disappears.
        while (!m_current.runs.empty()) {
            std::string& last = m_current.runs.back().text;
            while (!last.empty() && (last.back() == '\n' || last.back() == ' '))
                last.pop_back();
            if (!last.empty())
                break;
            m_current.runs.pop_back();
        }
        // With no text left, the waiting space is kept, so the margins of an empty element carry
        // over to the next block that has content.
        if (!m_current.runs.empty()) {
            m_current.spaceBefore = m_fixedSpace + m_pendingMargin;
            m_fixedSpace = 0;
            m_pendingMargin = closedByOwner ? 0 : BlockSpacing;
            m_page.blocks.push_back(std::move(m_current));
        }
        // Needed in both cases: after the move the old block's state is unspecified, and without
        // one its kind and level would leak into the next.
        m_current = {};
        m_pendingSpace = false;
    }

    std::string m_base;
    StyleSheet m_sheet;
    HTMLPage m_page;
    HTMLPage::Block m_current;
    std::vector<ListState> m_lists;
    std::vector<ElementStyle> m_styles{ElementStyle()};
    std::vector<Container> m_containers{Container()};
    // The distinct names accepted so far, counted against MaximumFamilies.
    std::vector<std::string> m_families;
    std::size_t m_owner = 0; // depth of the container whose text began the current block
    // Space above the next block comes in two parts: m_fixedSpace is settled and only adds up,
    // while m_pendingMargin can still be absorbed by a larger margin.
    double m_fixedSpace = 0;
    double m_pendingMargin = 0;
    // Index into the page's links for the text being read, or -1 outside a link.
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
    // For text that was all white space, find_first_not_of gives npos, which min turns into the
    // size so that erase removes nothing.
    trimmed.erase(0, std::min(trimmed.size(), trimmed.find_first_not_of(" \t\r\n\f")));
    if (trimmed.empty() || trimmed.size() > 8192)
        return {};
    std::string resolved = trimmed;
    // An address that already has a web scheme is kept as written; others, such as "pics/a.png",
    // are resolved against the page's own.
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
    // Checked on the result, not the reference, so "mailto:" addresses and relative ones with no
    // web base to complete them come out empty.
    return hasWebScheme(resolved) ? resolved : std::string();
}

std::string HTMLPage::Block::text() const
{
    std::string out;
    for (const Run& run : runs)
        out += run.text;
    // Runs join without a separator because the spaces between words are already part of their
    // text.
    return out;
}

std::string HTMLPage::text() const
{
    std::string out;
    for (const Block& block : blocks) {
        if (block.kind == BlockKind::Image)
            continue;
        // The break goes in only once there is text, so a page that starts with a picture does not
        // start with an empty line.
        if (!out.empty())
            out += '\n';
        out += block.text();
    }
    return out;
}

namespace {

// Reads the bytes in `encoding`, or, with none, in the charset the page's meta element declares
// (UTF-8 without one). Entities stay unexpanded beyond the predefined ones; nothing is ever fetched.
HTMLPage read(std::string_view html, std::string_view baseURL, const char* encoding)
{
    // The parser takes the length as an int, so a larger size could not be passed on intact.
    if (html.empty() || html.size() > INT_MAX)
        return {};
    // With an encoding given, IGNORE_ENC keeps a meta element from switching it midway; without
    // one the flag is left out so that the declaration counts.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
        | (encoding ? HTML_PARSE_IGNORE_ENC : 0);
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
        htmlReadMemory(html.data(), int(html.size()), nullptr, encoding, options), xmlFreeDoc);
    if (!document)
        return {};
    // The page holds its own copies of the text, so the document can be released as this returns.
    return Builder(baseURL).build(document.get());
}

bool isKnownEncoding(const std::string& name)
{
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.c_str());
    if (!handler)
        return false;
    // The handler was looked up only for the test, and closing it releases any converter it
    // opened.
    xmlCharEncCloseFunc(handler);
    return true;
}

} // namespace

HTMLPage HTMLPage::parse(std::string_view html, std::string_view baseURL)
{
    // UTF-8 whatever a meta element claims: the app's own pages declare utf-16 and are not.
    return read(html, baseURL, "UTF-8");
}

HTMLPage HTMLPage::parseFetched(std::string_view bytes, std::string_view baseURL, const std::optional<std::string>& charset)
{
    // A charset the parser does not know is no charset: the page's own declaration decides.
    const bool useCharset = charset && !charset->empty() && isKnownEncoding(*charset);
    // A null encoding makes read fall back to the page's declaration; otherwise the pointer
    // belongs to the caller's string, which outlives the call.
    return read(bytes, baseURL, useCharset ? charset->c_str() : nullptr);
}

} // namespace web
