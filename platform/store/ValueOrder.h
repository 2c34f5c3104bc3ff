#pragma once
// How stored attribute values compare, the way SQLite compares them in a query, so that objects
// matched or sorted in memory agree with rows matched or sorted in SQL: numbers by value (integer
// and real alike), text byte by byte, dates by instant, null before everything. Any thread.

#include "platform/foundation/Value.h"
#include "platform/store/EntityDescription.h"

namespace store {

// <0, 0 or >0.
int compareValues(const foundation::Value& a, const foundation::Value& b);

// Whether a value may be stored in (or compared with) an attribute of this type; null always may.
bool fitsType(const foundation::Value& value, AttributeType type);

const char* typeName(AttributeType type);

} // namespace store
