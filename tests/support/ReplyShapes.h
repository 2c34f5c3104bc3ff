#pragma once
// The layouts real servers give their XML replies, for tables of reply shapes: a parser must read
// the same values from each as from the tidy reply.

#include "standin/XmlText.h"

#include <string>
#include <string_view>

namespace testsupport {

struct ReplyShape {
    const char* name;
    standin::Indentation indentation;
};

// Indented with line feeds, with CR LF line ends, and with tabs.
inline constexpr ReplyShape IndentedShapes[] = {
    {"indented with LF", {"\n", "  "}},
    {"indented with CRLF", {"\r\n", "  "}},
    {"indented with tabs", {"\n", "\t"}},
};

inline std::string shaped(std::string_view tidy, const ReplyShape& shape)
{
    return standin::indentedXml(tidy, shape.indentation);
}

} // namespace testsupport
