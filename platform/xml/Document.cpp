/*
 * Turns untrusted XML bytes into a libxml2 tree, owns that tree and answers XPath queries on it.
 * Parsing checks the size, builds the tree in a temporary parser context and hands it to a
 * Document only if it is well formed and has a root. The nodes given out are bare pointers into
 * the tree, so they die with it. Prefixes must be registered before the query that uses them.
 */
#include "platform/xml/Document.h"

#include "platform/foundation/Log.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <climits>
#include <memory>
#include <mutex>

namespace xml {

namespace {

// No NOENT (entities stay references), no DTDLOAD/DTDATTR, NONET: nothing in a reply may reach
// beyond the reply itself. NOBLANKS drops the indentation between elements.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_COMPACT
                           | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Belt and braces: even if some option were to ask for an external entity, nothing is fetched.
xmlParserInputPtr refuseExternalEntity(const char* url, const char*, xmlParserCtxtPtr ctxt)
{
    return nullptr;
}

// The entity loader is one setting for the whole process, so it also applies to other users of
// libxml2 here. Threads that parse for the first time together wait until it is in place.
void initializeOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
}

// libxml2 ends its messages with a newline, which would break a log line, so trailing newlines and
// spaces are cut.
foundation::Error parseError(long code, std::string message)
{
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return {XmlErrorDomain, code, std::move(message)};
}

struct ContextFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
    void operator()(xmlXPathContext* ctxt) const { xmlXPathFreeContext(ctxt); }
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

} // namespace

std::expected<Document, foundation::Error> Document::parse(std::string_view bytes)
{
    initializeOnce();
    if (bytes.empty())
        return std::unexpected(parseError(XML_ERR_DOCUMENT_EMPTY, "empty document"));
    // The INT_MAX test protects the cast to int below. At 64 MiB the first test already covers it;
    // it matters if MaximumSize is ever raised past 2 GiB.
    if (bytes.size() > MaximumSize || bytes.size() > std::size_t(INT_MAX))
        return std::unexpected(parseError(XML_ERR_INTERNAL_ERROR, "document too large"));

    std::unique_ptr<xmlParserCtxt, ContextFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return std::unexpected(parseError(XML_ERR_NO_MEMORY, "out of memory"));
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), int(bytes.size()), nullptr, nullptr, ParseOptions);
    // The error belongs to the parser context, so its text is copied into the result before the
    // context is freed on return. xmlFreeDoc accepts null, so both failures share this path.
    if (!doc || !ctxt->wellFormed) {
        xmlFreeDoc(doc);
        const xmlError* error = xmlCtxtGetLastError(ctxt.get());
        return std::unexpected(error ? parseError(error->code, error->message ? error->message : "malformed XML")
                                     : parseError(XML_ERR_DOCUMENT_END, "malformed XML"));
    }
    if (!xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        return std::unexpected(parseError(XML_ERR_DOCUMENT_EMPTY, "no root element"));
    }
    return Document(doc);
}

// The tree itself stays where it is, so nodes taken from the source remain valid and now depend on
// this document.
Document::Document(Document&& other) noexcept
    : m_doc(std::exchange(other.m_doc, nullptr))
    , m_namespaces(std::move(other.m_namespaces))
{
}

// The old tree is freed first, which ends every node taken from it. Without the self test, a
// self-move would free the tree and then keep using it.
Document& Document::operator=(Document&& other) noexcept
{
    if (this != &other) {
        xmlFreeDoc(m_doc);
        m_doc = std::exchange(other.m_doc, nullptr);
        m_namespaces = std::move(other.m_namespaces);
    }
    return *this;
}

Document::~Document()
{
    xmlFreeDoc(m_doc);
}

// Needs a document that still holds its tree: after a move this would wrap a null pointer, which
// the node's methods dereference.
Node Document::root() const
{
    return Node(xmlDocGetRootElement(m_doc));
}

// An XPath name without a prefix matches elements in no namespace, so a reply with a default xmlns
// needs a prefix here too. If a prefix is added twice, the later URI wins, as the pairs are
// registered in order.
void Document::registerNamespace(std::string prefix, std::string uri)
{
    m_namespaces.emplace_back(std::move(prefix), std::move(uri));
}

std::vector<Node> Document::xpath(std::string_view expression) const
{
    std::vector<Node> found;
    std::unique_ptr<xmlXPathContext, ContextFree> ctxt(xmlXPathNewContext(m_doc));
    if (!ctxt)
        return found;
    ctxt->error = [](void*, xmlErrorPtr) {}; // a bad expression is logged below, once, in our form
    for (const auto& [prefix, uri] : m_namespaces)
        xmlXPathRegisterNs(ctxt.get(), BAD_CAST prefix.c_str(), BAD_CAST uri.c_str());

    // A string_view need not end in a zero byte, which libxml2 expects, hence the copy.
    const std::string text(expression);
    std::unique_ptr<xmlXPathObject, ContextFree> result(xmlXPathEvalExpression(BAD_CAST text.c_str(), ctxt.get()));
    if (!result) {
        foundation::logError("xml::Document::xpath", "invalid expression " + text);
        return found;
    }
    // A valid expression can yield a number, string or boolean, as count(//a) does; that gives an
    // empty result without a log entry.
    if (result->type != XPATH_NODESET || !result->nodesetval)
        return found;
    const xmlNodeSet* nodes = result->nodesetval;
    found.reserve(std::size_t(nodes->nodeNr));
    for (int i = 0; i < nodes->nodeNr; ++i) {
        // Namespace nodes are a different structure altogether; nobody asks for them.
        if (nodes->nodeTab[i]->type != XML_NAMESPACE_DECL)
            found.push_back(Node(nodes->nodeTab[i]));
    }
    return found;
}

} // namespace xml
