/*
 * Parses a reply once, then answers from the document it holds. body() depends on the prefix that
 * parse() registers, and fault() starts from body(), so a fault outside the Body is not seen.
 */
#include "platform/services/SoapReply.h"

#include "platform/services/SoapEnvelope.h"

#include <deque>

namespace services {

std::expected<SoapReply, foundation::Error> SoapReply::parse(std::string_view bytes)
{
    auto document = xml::Document::parse(bytes);
    if (!document)
        return std::unexpected(document.error());
    SoapReply reply(std::move(*document));
    // Our own prefix for the envelope namespace: the reply may bind it to any prefix.
    reply.m_document.registerNamespace("qxaenv", SoapEnvelopeNamespace);
    return reply;
}

std::optional<xml::Node> SoapReply::body() const
{
    // The path is absolute: only a Body directly under a root Envelope matches, and of several the
    // first is taken.
    auto found = m_document.xpath("/qxaenv:Envelope/qxaenv:Body");
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::optional<SoapFault> SoapReply::fault() const
{
    auto bodyNode = body();
    if (!bodyNode)
        return std::nullopt;
    // Each level's children are tested before the search goes deeper.
    std::deque<xml::Node> level{*bodyNode};
    // With A and then Fault under the Body, A is queued, Fault matches and A's own children are
    // never read.
    while (!level.empty()) {
        xml::Node node = level.front();
        level.pop_front();
        for (const xml::Node& child : node.children()) {
            if (!child.isElement())
                continue;
            if (child.name() == "Fault") {
                // A field the fault lacks becomes an empty string, so absent and empty look alike.
                auto text = [&child](std::string_view name) {
                    auto field = child.firstChild(name);
                    return field ? field->trimmedText() : std::string();
                };
                return SoapFault{text("faultcode"), text("faultstring"), text("faultactor"), text("detail")};
            }
            level.push_back(child);
        }
    }
    return std::nullopt;
}

} // namespace services
