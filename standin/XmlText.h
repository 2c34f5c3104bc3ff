#pragma once
// Texts made safe for the stand-in's XML replies, in element text and attribute values alike, and
// replies laid out the way indenting servers write them. Pure; any thread.

#include <string>
#include <string_view>

namespace standin {

// '&', '<', '>', '"' and '\'' as entity references.
std::string xmlEscaped(std::string_view text);

// How an indenting server lays out its replies: the line end and one step of indentation.
struct Indentation {
    std::string_view lineEnd = "\n";
    std::string_view step = "  ";
};

// The document as an indenting server writes it: every tag and every text on a line of its own,
// indented by its depth, so each value stands between line breaks ("<SumPris>", "  45.50",
// "</SumPris>"). White space between tags is dropped first; the XML declaration stays first.
std::string indentedXml(std::string_view xml, Indentation indentation = {});

} // namespace standin
