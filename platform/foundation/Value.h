#pragma once
// A property-list value: null, bool, integer, real, string, bytes, date, array or dictionary.
// Configuration, user defaults, notification user info and JSON replies are all Values.
// Immutable sharing is cheap (arrays and dictionaries are held by shared pointer and copied on
// write), so a Value may be copied across threads; one instance must not be mutated from two.

#include "platform/foundation/Date.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;
using Bytes = std::vector<std::uint8_t>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Bytes, Date, Array, Dictionary };

    Value() = default;
    // Out of line: g++ 12 reports a false "may be used uninitialized" wherever the variant's
    // copy and move are inlined.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();
    Value(std::nullptr_t) {}
    Value(bool b) : m_data(b) {}
    Value(int i) : m_data(std::int64_t(i)) {}
    Value(long i) : m_data(std::int64_t(i)) {}
    Value(long long i) : m_data(std::int64_t(i)) {}
    Value(unsigned i) : m_data(std::int64_t(i)) {}
    Value(unsigned long i) : m_data(std::int64_t(i)) {} // sizes and counts
    Value(unsigned long long i) : m_data(std::int64_t(i)) {}
    Value(double d) : m_data(d) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(std::string_view s) : m_data(std::string(s)) {}
    Value(foundation::Bytes b) : m_data(std::move(b)) {}
    Value(Date d) : m_data(d) {}
    Value(foundation::Array a) : m_data(std::make_shared<foundation::Array>(std::move(a))) {}
    Value(foundation::Dictionary d) : m_data(std::make_shared<foundation::Dictionary>(std::move(d))) {}

    Type type() const { return Type(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Numeric reads convert between bool, integer and real (as the platform's number does);
    // a string is read as a number the way the platform's intValue would; anything else is 0.
    bool boolValue() const;
    std::int64_t integerValue() const;
    double doubleValue() const;

    // The string, or nullptr when this is not a string.
    const std::string* string() const { return std::get_if<std::string>(&m_data); }
    // The string, or the fallback when this is not a string.
    std::string stringValue(std::string_view fallback = {}) const;
    const foundation::Bytes* bytes() const { return std::get_if<foundation::Bytes>(&m_data); }
    std::optional<Date> date() const;
    const foundation::Array* array() const;
    const foundation::Dictionary* dictionary() const;

    // Mutable access, copying a shared container first when others hold it. A Value of another
    // type becomes an empty container first.
    foundation::Array& mutableArray();
    foundation::Dictionary& mutableDictionary();

    // Dictionary lookup; a null Value when this is not a dictionary or the key is absent.
    const Value& operator[](std::string_view key) const;
    // Key path lookup ("PushNotificationSubscription.SubscribeURL"), null when any step is missing.
    const Value& valueForKeyPath(std::string_view path) const;

    // Deep comparison. Numbers compare by value across bool, integer and real (1 == 1.0 == true),
    // as the platform's numbers do; other types must match.
    bool operator==(const Value& other) const;

    static const Value& null();

private:
    using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string, foundation::Bytes, Date,
                              std::shared_ptr<foundation::Array>, std::shared_ptr<foundation::Dictionary>>;
    Data m_data;
};

} // namespace foundation
