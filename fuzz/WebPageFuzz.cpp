// Reading a web page from the network into drawable blocks: whatever the bytes, the page comes out
// with only http or https links and pictures, every link index in range, and no empty text block.

#include "fuzz/FuzzSupport.h"

#include "platform/web/HTMLPage.h"

#include <cctype>

namespace {

bool isWebAddress(const std::string& url)
{
    std::string head = url.substr(0, 8);
    for (char& c : head)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return head.starts_with("http://") || head.starts_with("https://");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto page = web::HTMLPage::parse(FuzzSupport::text(data, size), "http://127.0.0.1:8086/web/");
    for (const auto& link : page.links)
        if (!isWebAddress(link))
            FuzzSupport::fail("a link that is not http or https");
    for (const auto& block : page.blocks) {
        if (block.kind == web::HTMLPage::BlockKind::Image) {
            if (!isWebAddress(block.imageURL))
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
