#pragma once
// Case-insensitive text matching for fetches: ICU full case folding ("Straße" and "STRASSE" fold
// alike, "Ø" to "ø"), used both in memory and, as the SQL function "store_fold", inside queries,
// so that objects matched in memory agree with rows matched in SQL. Stateless: any thread.

#include <string>
#include <string_view>

struct sqlite3;

namespace store {

// The folded form of UTF-8 text (malformed bytes become U+FFFD).
std::string foldCase(std::string_view text);

// Makes "store_fold(text)" available on the connection (NULL stays NULL); false on failure.
bool registerCaseFolding(sqlite3* db);

} // namespace store
