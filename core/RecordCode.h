#pragma once
// A record's code as the store keys it, whichever JSON type the outside service sent it as.
// Pure function: any thread.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// A text as it stands, a number in its shortest decimal form ("1042", "12.5"); nullopt for
// anything else (null, a bool, a list, an object, a number that is not finite).
std::optional<std::string> recordCodeText(const foundation::Value& code);
