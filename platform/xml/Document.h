#pragma once
// A parsed XML document (a feed or service reply) with XPath queries. Documents come from outside,
// so parsing never expands entities, loads DTDs or touches the network, and rejects oversized input.
// Move-only; different documents may be used on different threads, one document by one thread at a time.

#include "platform/foundation/Error.h"
#include "platform/xml/Node.h"

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlDoc;

namespace xml {

inline constexpr const char* XmlErrorDomain = "XmlErrorDomain";

class Document {
public:
    // Larger input is refused before parsing; a day's flight feed is a small fraction of this.
    static constexpr std::size_t MaximumSize = 64 * 1024 * 1024;

    static std::expected<Document, foundation::Error> parse(std::string_view bytes);

    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    Node root() const;

    // Makes `prefix` usable in later xpath() expressions for the namespace `uri`.
    void registerNamespace(std::string prefix, std::string uri);
    // The nodes the expression selects, in document order; empty (and logged) for an invalid expression.
    std::vector<Node> xpath(std::string_view expression) const;

private:
    explicit Document(_xmlDoc* doc) : m_doc(doc) {}

    _xmlDoc* m_doc = nullptr;
    std::vector<std::pair<std::string, std::string>> m_namespaces;
};

} // namespace xml
