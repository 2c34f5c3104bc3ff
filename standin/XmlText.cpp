/*
 * Escapes text for markup and lays XML out with one tag, text run or other token per line. The
 * layout is a single scan, not a parse: tokenEnd() cuts the markup tokens and a depth counter sets
 * the indentation, so unbalanced input still gives output.
 */
#include "standin/XmlText.h"

#include "platform/foundation/MarkupEscape.h"

#include <algorithm>

namespace standin {

namespace {

bool isBlank(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// One past the end of the markup token starting at `at` (a tag, comment, CDATA section or
// declaration); the end of the text when it is not closed.
std::size_t tokenEnd(std::string_view xml, std::size_t at)
{
    // Comments and CDATA may contain ">", so they end at their own closing marks.
    std::string_view closing = ">";
    if (xml.substr(at).starts_with("<!--"))
        closing = "-->";
    else if (xml.substr(at).starts_with("<![CDATA["))
        closing = "]]>";
    std::size_t found = xml.find(closing, at);
    return found == std::string_view::npos ? xml.size() : found + closing.size();
}

} // namespace

std::string xmlEscaped(std::string_view text)
{
    return foundation::escapeMarkup(text);
}

// "<a><b>x</b></a>" puts x at depth 2, both b tags at 1 and both a tags at 0. Empty input gives a
// lone line end.
std::string indentedXml(std::string_view xml, Indentation indentation)
{
    std::string out;
    int depth = 0;
    auto line = [&](int level, std::string_view content) {
        if (!out.empty())
            out += indentation.lineEnd;
        for (int step = 0; step < level; ++step)
            out += indentation.step;
        out += content;
    };
    for (std::size_t at = 0; at < xml.size();) {
        if (xml[at] != '<') {
            std::size_t next = std::min(xml.find('<', at), xml.size());
            // Blank runs are dropped; other text keeps its surrounding blanks.
            if (std::string_view text = xml.substr(at, next - at); !isBlank(text))
                line(depth, text);
            at = next;
            continue;
        }
        std::size_t end = tokenEnd(xml, at);
        std::string_view token = xml.substr(at, end - at);
        if (token.starts_with("</")) {
            // Stepping out first aligns the end tag with its start tag; a stray one stays at 0.
            depth = std::max(depth - 1, 0);
            line(depth, token);
        } else {
            line(depth, token);
            const bool opens = !token.starts_with("<?") && !token.starts_with("<!") && !token.ends_with("/>");
            depth += opens;
        }
        at = end;
    }
    out += indentation.lineEnd;
    return out;
}

} // namespace standin
