#pragma once
// The small text steps shared by the style-sheet reader and the element styles: CSS white space,
// ASCII lower case, trimming and splitting at white space. Pure; any thread.

#include <string>
#include <string_view>
#include <vector>

namespace web::css {

bool isSpace(char c);
std::string lowercase(std::string_view text);
std::string_view trimmed(std::string_view text);
// The runs of non-space characters, in order (views into the text).
std::vector<std::string_view> words(std::string_view text);

} // namespace web::css
