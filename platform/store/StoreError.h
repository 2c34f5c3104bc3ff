#pragma once
// The error values of the object store: a model or request naming what the model lacks, a value of
// the wrong type, or a failure reported by SQLite (its message kept in the description).
// Plain values, safe on any thread.

#include "platform/foundation/Error.h"

#include <string>

namespace store {

inline constexpr const char* ErrorDomain = "StoreErrorDomain";

enum class ErrorCode : long {
    InvalidModel = 1,   // a name, destination or inverse the model cannot resolve
    UnknownEntity = 2,  // a request names an entity the model does not have
    UnknownKey = 3,     // a predicate or sort key that is not an attribute of the entity
    ValueType = 4,      // a predicate value that does not fit the attribute's type
    Database = 5,       // SQLite refused a statement (the description holds its message)
    UnusableFile = 6,   // the store file cannot be opened even after a fresh start
    Conflict = 7,       // a save changes records that another context's save deleted
};

inline foundation::Error makeError(ErrorCode code, std::string description)
{
    return foundation::Error{ErrorDomain, static_cast<long>(code), std::move(description)};
}

} // namespace store
