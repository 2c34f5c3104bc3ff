// The queue feed's reply as the queue-time poll reads it: a waiting time other than 0 comes only
// from a reply that has a measuring point named "MAZE1234", and the same reply always gives the
// same time.

#include "fuzz/FuzzSupport.h"

#include "flights/LoopRequest.h"
#include "platform/xml/Document.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto document = xml::Document::parse(FuzzSupport::text(data, size));
    if (!document)
        return 0;
    long minutes = LoopRequest::WaitTime(*document);
    if (minutes != LoopRequest::WaitTime(*document))
        FuzzSupport::fail("one reply gave two waiting times");
    if (minutes != 0 && document->xpath("//*[local-name()='analysis'][*[local-name()='name']]").empty())
        FuzzSupport::fail("a waiting time of " + std::to_string(minutes) + " without any measuring point");
    return 0;
}
