/*
 * Folds text through ICU in foldCase, which the SQL callback calls too, so a value gets the same
 * folded form by either route.
 */
#include "platform/store/CaseFolding.h"

#include <sqlite3.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

namespace store {

namespace {

void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its length: the fetch may convert the value to UTF-8, and the
    // count must be that of the converted bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    int bytes = sqlite3_value_bytes(arguments[0]);
    std::string folded = foldCase(std::string_view(text ? text : "", static_cast<std::size_t>(bytes)));
    // SQLITE_TRANSIENT makes SQLite copy the text, since folded is gone on return.
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

std::string foldCase(std::string_view text)
{
    std::string folded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .foldCase()
        .toUTF8String(folded);
    return folded;
}

bool registerCaseFolding(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "store_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, foldFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace store
