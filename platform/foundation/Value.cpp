/*
 * Implements conversion, lookup, copy-on-write and comparison for a variant whose arrays and
 * dictionaries sit behind shared pointers. Reads never fail: a type that does not fit gives zero,
 * false, a fallback, an empty result or the shared null. Copies share a container until one of
 * them asks for mutable access, which clones it first.
 */
#include "platform/foundation/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace foundation {

namespace {

std::string_view skipSpace(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    return s;
}

// A leading decimal integer after optional blanks and sign; 0 when there is none. Overflow
// saturates instead of wrapping, as the platform's string-to-number reads do.
std::int64_t leadingInteger(std::string_view s)
{
    s = skipSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::int64_t result = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a 7 still fits and gives the maximum, while an 8 saturates. For a negative
        // number that 8 gives the minimum, which is the exact value.
        if (result > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

double leadingReal(std::string_view s)
{
    s = skipSpace(s);
    // std::from_chars accepts a minus sign but not a plus.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double result = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
    // Out of range counts as an error too, so "1e999" reads as 0 instead of saturating as the
    // integer read does.
    return error == std::errc() ? result : 0.0;
}

// "YES", "true", "1".."9" after blanks, a sign and leading zeros read as true.
bool leadingBool(std::string_view s)
{
    s = skipSpace(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    // "-007" comes down to "7" and is true, "000" to nothing and is false. "0.5" stops at the
    // point and is false, although doubleValue() gives 0.5.
    while (!s.empty() && s.front() == '0')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    char c = s.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::int64_t clampToInteger(double d)
{
    if (std::isnan(d))
        return 0;
    // The bound is 2^63, one above the largest integer, which a double cannot represent. Casting
    // NaN or a value outside the range would be undefined; inside it the cast drops the fraction,
    // so -2.9 becomes -2.
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

} // namespace

Value::Value(const Value&) = default;
// A moved-from array or dictionary keeps its type but holds a null pointer. Assign it a new value
// before asking for mutable access.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::boolValue() const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data);
    case Type::Integer: return std::get<std::int64_t>(m_data) != 0;
    case Type::Real: return std::get<double>(m_data) != 0.0;
    case Type::String: return leadingBool(std::get<std::string>(m_data));
    default: return false;
    }
}

std::int64_t Value::integerValue() const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(m_data);
    case Type::Real: return clampToInteger(std::get<double>(m_data));
    case Type::String: return leadingInteger(std::get<std::string>(m_data));
    default: return 0;
    }
}

double Value::doubleValue() const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(m_data));
    case Type::Real: return std::get<double>(m_data);
    case Type::String: return leadingReal(std::get<std::string>(m_data));
    default: return 0.0;
    }
}

std::string Value::stringValue(std::string_view fallback) const
{
    // Numbers are not formatted as text: an integer 5 gives the fallback.
    if (auto s = string())
        return *s;
    return std::string(fallback);
}

std::optional<Date> Value::date() const
{
    if (auto d = std::get_if<Date>(&m_data))
        return *d;
    return std::nullopt;
}

const Array* Value::array() const
{
    auto p = std::get_if<std::shared_ptr<foundation::Array>>(&m_data);
    // Borrowed: the pointer is good only while some Value still holds this container.
    return p ? p->get() : nullptr;
}

const Dictionary* Value::dictionary() const
{
    auto p = std::get_if<std::shared_ptr<foundation::Dictionary>>(&m_data);
    return p ? p->get() : nullptr;
}

// Ask again after copying the Value. A reference kept from before the copy would write into the
// container both now share.
Array& Value::mutableArray()
{
    auto p = std::get_if<std::shared_ptr<foundation::Array>>(&m_data);
    if (!p)
        p = &m_data.emplace<std::shared_ptr<foundation::Array>>(std::make_shared<foundation::Array>());
    else if (p->use_count() > 1)
        *p = std::make_shared<foundation::Array>(**p);
    return **p;
}

Dictionary& Value::mutableDictionary()
{
    auto p = std::get_if<std::shared_ptr<foundation::Dictionary>>(&m_data);
    if (!p)
        p = &m_data.emplace<std::shared_ptr<foundation::Dictionary>>(std::make_shared<foundation::Dictionary>());
    else if (p->use_count() > 1)
        *p = std::make_shared<foundation::Dictionary>(**p);
    return **p;
}

const Value& Value::operator[](std::string_view key) const
{
    if (auto d = dictionary()) {
        if (auto it = d->find(key); it != d->end())
            return it->second;
    }
    return null();
}

const Value& Value::valueForKeyPath(std::string_view path) const
{
    const Value* current = this;
    while (true) {
        auto dot = path.find('.');
        current = &(*current)[path.substr(0, dot)];
        // "a.b" looks up "a", then "b" in the result, and returns there as no dot is left. A key
        // that itself contains a dot cannot be reached this way.
        if (dot == std::string_view::npos || current->isNull())
            return *current;
        path.remove_prefix(dot + 1);
    }
}

bool Value::operator==(const Value& other) const
{
    if (isNumber() && other.isNumber()) {
        // Two integers compare exactly. Once a real is involved both become doubles, so
        // 9007199254740993 equals 9007199254740992.0.
        if (isReal() || other.isReal())
            return doubleValue() == other.doubleValue();
        return integerValue() == other.integerValue();
    }
    if (type() != other.type())
        return false;
    if (auto a = array())
        return a == other.array() || *a == *other.array();
    if (auto d = dictionary())
        return d == other.dictionary() || *d == *other.dictionary();
    // Containers must not get this far, as the variant would compare their pointers instead of
    // their contents.
    return m_data == other.m_data;
}

const Value& Value::null()
{
    // One lasting object, so a failed lookup can return a reference that depends on no dictionary.
    static const Value s_null;
    return s_null;
}

} // namespace foundation
