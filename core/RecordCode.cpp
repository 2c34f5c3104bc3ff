/*
 * Turns a text or number code into one text form, so that equal codes of different types give the
 * same key.
 */
#include "core/RecordCode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::optional<std::string> recordCodeText(const foundation::Value& code)
{
    if (code.isString())
        return *code.string();
    if (code.isInteger())
        return std::to_string(code.integerValue());
    if (code.isReal() && std::isfinite(code.doubleValue())) {
        char text[32];
        // Tries growing precision until the text reads back equal: 12.5 gives "1e+01", "12", then
        // "12.5". Seventeen digits suffice for any double.
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, code.doubleValue());
            if (std::strtod(text, nullptr) == code.doubleValue())
                break;
        }
        return std::string(text);
    }
    return std::nullopt;
}
