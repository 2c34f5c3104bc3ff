/*
 * Orders two values first by storage class and only within the same class by content, and checks
 * values against attribute types. Dates count as numbers here, so a date and a number compare by
 * seconds since 1970.
 */
#include "platform/store/ValueOrder.h"

namespace store {

namespace {

// SQLite's order of storage classes: NULL, numbers (dates are stored as numbers), text.
int rank(const foundation::Value& value)
{
    if (value.isNull())
        return 0;
    if (value.isNumber() || value.isDate())
        return 1;
    return 2;
}

double number(const foundation::Value& value)
{
    return value.isDate() ? value.date()->timeIntervalSince1970() : value.doubleValue();
}

template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compareValues(const foundation::Value& a, const foundation::Value& b)
{
    int rankA = rank(a), rankB = rank(b);
    // The difference of ranks is the answer across classes: null against text gives 0 - 2 = -2.
    // Two nulls give 0.
    if (rankA != rankB || rankA == 0)
        return rankA - rankB;
    if (rankA == 2)
        return a.stringValue().compare(b.stringValue());
    // Whole numbers are compared as integers, because a double cannot tell 9007199254740993 from
    // 9007199254740992.
    bool integers = (a.isInteger() || a.isBool()) && (b.isInteger() || b.isBool());
    return integers ? threeWay(a.integerValue(), b.integerValue()) : threeWay(number(a), number(b));
}

bool fitsType(const foundation::Value& value, AttributeType type)
{
    if (value.isNull())
        return true;
    switch (type) {
    case AttributeType::Text: return value.isString();
    case AttributeType::Number: return value.isNumber();
    case AttributeType::Date: return value.isDate();
    }
    return false;
}

const char* typeName(AttributeType type)
{
    switch (type) {
    case AttributeType::Text: return "text";
    case AttributeType::Number: return "number";
    case AttributeType::Date: return "date";
    }
    return "?";
}

} // namespace store
