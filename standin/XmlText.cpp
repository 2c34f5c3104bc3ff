#include "standin/XmlText.h"

#include "platform/foundation/MarkupEscape.h"

namespace standin {

std::string xmlEscaped(std::string_view text)
{
    return foundation::escapeMarkup(text);
}

} // namespace standin
