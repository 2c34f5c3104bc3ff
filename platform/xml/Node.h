#pragma once
// A light handle on one node of an xml::Document: valid only while its Document lives.
// Reading a node is safe on any thread that may use its Document (one thread at a time).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace xml {

class Node {
public:
    // The element's local name (without a namespace prefix); empty for other nodes.
    std::string_view name() const;
    // The text of the node: its text and CDATA descendants joined. Entity references are never
    // expanded, so a document cannot make this grow beyond its own size.
    std::string text() const;
    // The text without the white space and line ends around it: how a value of a reply (a number,
    // code, key or field) is read, since servers indent their replies.
    std::string trimmedText() const;
    std::optional<std::string> attribute(std::string_view name) const;

    // Element children only, matched by local name.
    std::optional<Node> firstChild(std::string_view name) const;
    std::vector<Node> children(std::string_view name) const;
    // Every child: elements, and the text that is not whitespace only.
    std::vector<Node> children() const;

    bool isElement() const;
    bool operator==(const Node&) const = default;

private:
    friend class Document;
    explicit Node(_xmlNode* node) : m_node(node) {}

    _xmlNode* m_node;
};

} // namespace xml
