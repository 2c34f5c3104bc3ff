/*
 * Converts a record's identity to text and back, splitting at the last slash.
 */
#include "platform/store/ObjectID.h"

#include <charconv>

namespace store {

std::string ObjectID::toString() const
{
    return m_entity + '/' + std::to_string(m_row);
}

std::optional<ObjectID> ObjectID::fromString(std::string_view text)
{
    auto slash = text.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    std::int64_t row = 0;
    auto digits = text.substr(slash + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    // "Flight/57x" fails because parsing stops before the x; an empty or overflowing number fails
    // too. Row 0 is the null identity, while negative rows pass.
    if (error != std::errc() || end != digits.data() + digits.size() || row == 0)
        return std::nullopt;
    return ObjectID(std::string(text.substr(0, slash)), row);
}

} // namespace store
