// Reading a web page from the network into drawable blocks: whatever the bytes (style sheets, style
// attributes and meta elements naming charsets included), read as the program's own string or as a
// fetched page with or without its reply's charset, the page comes out with only http or https
// links and pictures, every link index in range, no empty text block, and sizes and spaces that are
// finite and within the bounds that keep a hostile sheet from making huge layouts.

#include "fuzz/FuzzSupport.h"

#include "platform/web/ElementStyle.h"
#include "platform/web/HTMLPage.h"
#include "platform/web/WebView.h"

#include <cmath>

namespace {

void checkSpace(double value, const char* what)
{
    if (!std::isfinite(value) || value < 0)
        FuzzSupport::fail(what);
}

void check(const web::HTMLPage& page)
{
    for (const auto& link : page.links)
        if (!web::WebView::isWebAddress(link))
            FuzzSupport::fail("a link that is not http or https");
    checkSpace(page.spaceAfter, "a negative or endless space after the page");
    for (const auto& block : page.blocks) {
        checkSpace(block.spaceBefore, "a negative or endless space before a block");
        checkSpace(block.insetLeft, "a negative or endless left inset");
        checkSpace(block.insetRight, "a negative or endless right inset");
        if (block.width && (*block.width < 0 || *block.width > web::ElementStyle::MaximumSpace))
            FuzzSupport::fail("a block width out of bounds");
        if (block.kind == web::HTMLPage::BlockKind::Image) {
            if (!web::WebView::isWebAddress(block.imageURL))
                FuzzSupport::fail("a picture that is not http or https");
            continue;
        }
        if (block.text().empty())
            FuzzSupport::fail("an empty text block");
        for (const auto& run : block.runs) {
            if (run.link < -1 || run.link >= int(page.links.size()))
                FuzzSupport::fail("a link index out of range");
            if (!(run.fontSize >= web::ElementStyle::MinimumFontSize && run.fontSize <= web::ElementStyle::MaximumFontSize))
                FuzzSupport::fail("a font size out of bounds");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzSupport::text(data, size);
    const char* base = "http://127.0.0.1:8086/web/";
    check(web::HTMLPage::parse(bytes, base));
    // As fetched: in the charset the page's meta element names, and in one its reply names.
    check(web::HTMLPage::parseFetched(bytes, base, std::nullopt));
    check(web::HTMLPage::parseFetched(bytes, base, "windows-1252"));
    return 0;
}
