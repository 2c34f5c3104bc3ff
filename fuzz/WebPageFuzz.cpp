// Reading a web page from the network into drawable blocks: whatever the bytes, the page comes out
// with only http or https links and pictures, every link index in range, and no empty text block.

#include "fuzz/FuzzSupport.h"

#include "platform/web/HTMLPage.h"
#include "platform/web/WebView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto page = web::HTMLPage::parse(FuzzSupport::text(data, size), "http://127.0.0.1:8086/web/");
    for (const auto& link : page.links)
        if (!web::WebView::isWebAddress(link))
            FuzzSupport::fail("a link that is not http or https");
    for (const auto& block : page.blocks) {
        if (block.kind == web::HTMLPage::BlockKind::Image) {
            if (!web::WebView::isWebAddress(block.imageURL))
                FuzzSupport::fail("a picture that is not http or https");
            continue;
        }
        if (block.text().empty())
            FuzzSupport::fail("an empty text block");
        for (const auto& run : block.runs)
            if (run.link < -1 || run.link >= int(page.links.size()))
                FuzzSupport::fail("a link index out of range");
    }
    return 0;
}
