/*
 * Reads names, text, attributes and children straight from a libxml2 tree through one unowned
 * pointer, changing nothing. Queries check the node's type first, then walk linked lists of
 * siblings or attributes, passing over kinds they don't want. Text is returned as copies, while a
 * name is a view into the tree.
 */
#include "platform/xml/Node.h"

#include "platform/foundation/Whitespace.h"

#include <libxml/tree.h>

#include <cstring>

namespace xml {

namespace {

// Building a string_view from a null pointer is undefined, so missing content becomes an empty
// view.
std::string_view view(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool isText(const xmlNode* node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

// Goes depth first, so <a>x<b>y</b>z</a> gives "xyz". The recursion is as deep as the elements
// nest, which libxml2 limits unless XML_PARSE_HUGE is set.
void appendText(const xmlNode* node, std::string& out)
{
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (isText(child))
            out += view(child->content);
        else if (child->type == XML_ELEMENT_NODE)
            appendText(child, out);
        // Entity references are skipped on purpose: expanding them is how entity bombs work.
    }
}

bool elementNamed(const xmlNode* node, std::string_view name)
{
    return node->type == XML_ELEMENT_NODE && view(node->name) == name;
}

} // namespace

// Attributes have names too: an XPath such as //@id returns them as nodes. The view must not
// outlive the document.
std::string_view Node::name() const
{
    return m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE ? view(m_node->name)
                                                                                   : std::string_view();
}

std::string Node::text() const
{
    if (isText(m_node))
        return std::string(view(m_node->content));
    // Comments and processing instructions give an empty string. An attribute keeps its value in
    // child text nodes, so it can take the same path as an element.
    if (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_ATTRIBUTE_NODE)
        return {};
    // Nearly every feed element holds exactly one text node: skip the general walk for it.
    const xmlNode* only = m_node->children;
    if (only && !only->next && isText(only))
        return std::string(view(only->content));
    std::string out;
    appendText(m_node, out);
    return out;
}

std::string Node::trimmedText() const
{
    return foundation::trimmingWhitespaceAndNewlines(text());
}

// An absent attribute gives nullopt, while b="" gives an empty string. Names are compared without
// prefix, so of x:id and y:id the first in the element wins.
std::optional<std::string> Node::attribute(std::string_view name) const
{
    if (m_node->type != XML_ELEMENT_NODE)
        return std::nullopt;
    for (const xmlAttr* attr = m_node->properties; attr; attr = attr->next) {
        if (view(attr->name) != name)
            continue;
        std::string value;
        for (const xmlNode* child = attr->children; child; child = child->next) {
            if (isText(child))
                value += view(child->content);
        }
        return value;
    }
    return std::nullopt;
}

// Looks at direct children and not deeper; nullopt means no match or a node that isn't an element.
std::optional<Node> Node::firstChild(std::string_view name) const
{
    if (m_node->type != XML_ELEMENT_NODE)
        return std::nullopt;
    for (xmlNode* child = m_node->children; child; child = child->next) {
        if (elementNamed(child, name))
            return Node(child);
    }
    return std::nullopt;
}

std::vector<Node> Node::children(std::string_view name) const
{
    std::vector<Node> found;
    if (m_node->type != XML_ELEMENT_NODE)
        return found;
    for (xmlNode* child = m_node->children; child; child = child->next) {
        if (elementNamed(child, name))
            found.push_back(Node(child));
    }
    return found;
}

std::vector<Node> Node::children() const
{
    std::vector<Node> found;
    if (m_node->type != XML_ELEMENT_NODE)
        return found;
    for (xmlNode* child = m_node->children; child; child = child->next) {
        // Comments, processing instructions and entity references are left out. Kept text is not
        // trimmed: <p>Hi <b>x</b> </p> gives "Hi " with its space, then b, and drops the last
        // blank.
        if (child->type == XML_ELEMENT_NODE || (isText(child) && !xmlIsBlankNode(child)))
            found.push_back(Node(child));
    }
    return found;
}

bool Node::isElement() const
{
    return m_node->type == XML_ELEMENT_NODE;
}

} // namespace xml
