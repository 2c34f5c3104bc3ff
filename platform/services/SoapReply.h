#pragma once
// A parsed SOAP 1.1 reply: its Body, found by the envelope namespace URI whatever prefix the reply
// binds it to, and the fault it carries, if any. Move-only; one thread at a time.

#include "platform/foundation/Error.h"
#include "platform/services/SoapFault.h"
#include "platform/xml/Document.h"

#include <expected>
#include <optional>
#include <string_view>

namespace services {

class SoapReply {
public:
    // Fails with the parser's description when the body is not XML.
    static std::expected<SoapReply, foundation::Error> parse(std::string_view bytes);

    // The envelope's Body element; nullopt when the root is not a SOAP envelope or has no Body.
    std::optional<xml::Node> body() const;
    // The first Fault element inside the Body (by local name, children before grandchildren).
    std::optional<SoapFault> fault() const;

private:
    explicit SoapReply(xml::Document document) : m_document(std::move(document)) {}

    xml::Document m_document;
};

} // namespace services
