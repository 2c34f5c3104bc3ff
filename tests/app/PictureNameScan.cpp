/*
 * Follows the name expression handed to a picture loader back through C++ source text to the
 * strings it can hold, without compiling anything. The constructor reads the sources, blanks
 * comments and literals, and records where function bodies lie; after that the files must not
 * move, since sites point into them. calls() finds loader calls and gives the naming argument to
 * evaluate(), which recurses through variables, parameters, struct tables, bundled JSON and
 * localized strings until it reaches literals. Searching is done in a file's `bare` text and
 * reading in its `code` text, which works because both share positions. What cannot be followed
 * comes back as a problem beside the values.
 */
#include "tests/app/PictureNameScan.h"

#include "platform/foundation/LocalizedStrings.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>

namespace {

// Ends the recursion when names refer to each other in a circle, as in `name = name + "x"`.
// Following one variable costs two steps, one into identifierValues() and one back into
// evaluate(), so a chain of six variables still fits: 0, 2, 4 and so on up to 12.
constexpr int MaximumDepth = 12;

bool isIdentifierChar(char c)
{
    // The cast matters: isalnum is undefined for negative values, which plain char can give for
    // the bytes of non-ASCII text.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string trim(std::string_view text)
{
    auto begin = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, because the substr below would throw on a start of npos.
    if (begin == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1));
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
    // text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The index just past the quoted literal starting at `at` (a '"' or '\'').
std::size_t literalEnd(std::string_view text, std::size_t at)
{
    const char quote = text[at];
    std::size_t i = at + 1;
    // A backslash takes the next character with it, so an escaped quote does not end the literal:
    // in `"a\"b"` the index goes 1, 2, 4, 5 and the result is 6. An unterminated literal can carry
    // `i` past the end, hence the min below.
    while (i < text.size() && text[i] != quote)
        i += text[i] == '\\' ? 2 : 1;
    return std::min(i + 1, text.size());
}

// The code without its comments, and a copy whose quoted literals are blanked too (for searching);
// both keep every position and line break.
std::pair<std::string, std::string> codeAndBare(std::string_view text)
{
    // Both copies start as the full text and are only overwritten in place, never shortened, so an
    // index found in one is good in the other.
    std::string code(text), bare(text);
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0 || text.compare(i, 2, "/*") == 0) {
            const bool line = text[i + 1] == '/';
            // A line comment ends before its line break, which stays; a block comment includes its
            // two closing characters. One that is never closed runs to the end of the text.
            std::size_t end = line ? text.find('\n', i) : text.find("*/", i + 2);
            end = end == std::string_view::npos ? text.size() : end + (line ? 0 : 2);
            for (std::size_t j = i; j < end; ++j)
                if (text[j] != '\n')
                    code[j] = bare[j] = ' ';
            i = end;
        } else if (text[i] == '"' && i > 0 && text[i - 1] == 'R') {
            // R"delimiter( ... )delimiter"
            const std::size_t open = text.find('(', i);
            // The delimiter lies between the quote and the bracket, so `R"re(x)re"` is closed by
            // `)re"`. Backslashes mean nothing in a raw literal, which is why literalEnd() is not
            // used here.
            const std::string closing = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
            std::size_t end = text.find(closing, open);
            end = end == std::string_view::npos ? text.size() : end + closing.size();
            // Runs from just after the opening quote to just before the closing one. The quotes
            // stay in `bare`, so later searches can still see where a literal stands.
            for (std::size_t j = i + 1; j + 1 < end; ++j)
                if (text[j] != '\n')
                    bare[j] = ' ';
            i = end;
        } else if (text[i] == '"' || (text[i] == '\'' && !(i > 0 && isIdentifierChar(text[i - 1])))) {
            // An apostrophe that follows an identifier character does not come here: it is taken
            // as a digit separator, as in 1'000, and would otherwise open a literal that swallows
            // the code after it.
            std::size_t end = literalEnd(text, i);
            for (std::size_t j = i + 1; j + 1 < end; ++j)
                bare[j] = ' ';
            i = end;
        } else {
            ++i;
        }
    }
    return {code, bare};
}

// The index of the bracket closing the one at `open` (literals skipped), or npos.
std::size_t matchingClose(std::string_view text, std::size_t open)
{
    // Counts only the kind of bracket found at `open`, so `text[open]` must be a bracket. In
    // `(a(b)c)` the depth goes 1, 2, 1, 0 and the result from index 0 is 6.
    const char opening = text[open];
    const char closing = opening == '(' ? ')' : opening == '[' ? ']' : '}';
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        // The index is already past `open` when a quote is met, so `i - 1` is in range. One is
        // taken off the literal's end because the loop adds it again.
        if (text[i] == '"' || (text[i] == '\'' && !isIdentifierChar(text[i - 1])))
            i = literalEnd(text, i) - 1;
        else if (text[i] == opening)
            ++depth;
        else if (text[i] == closing && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// The parts of `text` between the separators that lie outside brackets and literals (and, for
// declarations, outside template arguments).
std::vector<std::string> splitTopLevel(std::string_view text, char separator, bool templates = false)
{
    // Split at commas, `f(a, b), "x,y"` gives two parts, since the other commas sit inside a
    // bracket and a literal. `templates` must stay off for expressions: the `>` of `a->b` would
    // take the depth to -1 and hide the separators after it. For parameters it has to be on, or
    // `std::map<int, int> m` would fall into two.
    std::vector<std::string> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = literalEnd(text, i) - 1;
        } else if (c == '(' || c == '[' || c == '{' || (templates && c == '<')) {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || (templates && c == '>')) {
            --depth;
        } else if (c == separator && depth == 0) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(trim(text.substr(start)));
    // Blank text gives no parts rather than one empty part, so callers see `f()` as having no
    // arguments. An empty part beside others, as after a trailing comma, is kept.
    if (parts.size() == 1 && parts.front().empty())
        parts.clear();
    return parts;
}

// The position of the first `c` outside brackets and literals, or npos.
std::size_t findTopLevel(std::string_view text, char wanted, std::size_t from = 0)
{
    // The depth starts at zero at `from`, so `from` has to lie at the level that is to be
    // searched, not inside a deeper bracket.
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'')
            i = literalEnd(text, i) - 1;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == wanted && depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// The value of an expression made only of quoted literals (adjacent ones join).
std::optional<std::string> literalValue(std::string_view expression)
{
    std::string value;
    std::size_t i = 0;
    bool any = false;
    while (i < expression.size()) {
        if (std::isspace(static_cast<unsigned char>(expression[i]))) {
            ++i;
            continue;
        }
        // One character outside a literal is enough to refuse the whole expression; evaluate()
        // then tries its other readings.
        if (expression[i] != '"')
            return std::nullopt;
        const std::size_t end = literalEnd(expression, i);
        // The character after a backslash is taken as it stands and the backslash dropped.
        for (std::size_t j = i + 1; j + 1 < end; ++j)
            value += expression[j] == '\\' ? expression[++j] : expression[j];
        any = true;
        i = end;
    }
    // `any` tells a written `""`, which is a value, from blank text, which is none.
    return any ? std::optional(value) : std::nullopt;
}

std::vector<std::string> words(std::string_view text)
{
    std::istringstream in{std::string(text)};
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// "const char* name", "std::string_view name = {}": a parameter, not an argument.
bool looksLikeDeclaration(std::string_view argument)
{
    // The default value is cut off first, so that only the type and name are judged. An argument
    // such as `row` has one word and fails; `a + b` has three, but the word before the last holds
    // no letter.
    std::string text(argument.substr(0, findTopLevel(argument, '=')));
    // Makes `char* name`, `char *name` and `char&name` fall into the same words.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '&' || c == '*'; }, ' ');
    auto tokens = words(text);
    if (tokens.size() < 2)
        return false;
    const std::string& name = tokens.back();
    const std::string& type = tokens[tokens.size() - 2];
    // The last word must be able to be a name and the one before it to end a type: `::` is let
    // through for namespaces and `>` for the end of template arguments.
    return std::all_of(name.begin(), name.end(), isIdentifierChar) && !std::isdigit(static_cast<unsigned char>(name[0]))
        && std::any_of(type.begin(), type.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })
        && std::all_of(type.begin(), type.end(), [](char c) { return isIdentifierChar(c) || c == ':' || c == '>'; });
}

// The declared name of a parameter or member ("const char* name = x" gives "name", a function
// pointer "T (*name)()" gives "name").
std::string declaredName(std::string_view declaration)
{
    // In a function pointer the name stands in the middle, so it is read forward from `(*` and the
    // rest of the declaration is ignored.
    if (auto pointer = declaration.find("(*"); pointer != std::string_view::npos) {
        std::size_t end = pointer + 2;
        while (end < declaration.size() && isIdentifierChar(declaration[end]))
            ++end;
        return std::string(declaration.substr(pointer + 2, end - pointer - 2));
    }
    std::string_view text = declaration.substr(0, findTopLevel(declaration, '='));
    text = text.substr(0, findTopLevel(text, '{'));
    std::size_t end = text.find_last_not_of(" \t\r\n[]0123456789");
    if (end == std::string_view::npos)
        return {};
    if (text[end] == ']')
        end = text.rfind('[', end) - 1;
    // Walks back over the name, stopping at the space, `*` or `&` that parts it from the type.
    std::size_t begin = end + 1;
    while (begin > 0 && isIdentifierChar(text[begin - 1]))
        --begin;
    return std::string(text.substr(begin, end + 1 - begin));
}

// The type a declaration names, as its last plain name: the element type of a container, without
// qualifiers and namespaces ("static constexpr TabPages::ItemLook" gives "ItemLook",
// "std::array<Menu::Row, 9>" gives "Row"); empty for "auto".
std::string typeName(std::string_view declaration)
{
    std::string text(declaration);
    // For a container the first template argument is the element type: `std::array<Menu::Row, 9>`
    // is cut to `Menu::Row`. Splitting with templates on keeps a nested argument list in one
    // piece.
    if (auto open = text.find('<'); open != std::string::npos)
        text = splitTopLevel(text.substr(open + 1), ',', true).front();
    std::string found;
    for (const std::string& word : words(std::regex_replace(text, std::regex("[&*<>]"), " "))) {
        if (word == "const" || word == "constexpr" || word == "static" || word == "inline")
            continue;
        // Overwritten by each further word, so the last one wins, with everything up to its last
        // colon removed.
        found = word.substr(word.rfind(':') == std::string::npos ? 0 : word.rfind(':') + 1);
    }
    // An empty result means "not known" to the callers: typeOf() tries the next declaration in the
    // file, and fieldValues() then accepts a struct of whatever name that has the field.
    return found == "auto" ? std::string() : found;
}

bool isKeyword(std::string_view word)
{
    // Words that can stand before a bracket without naming a function. Without them `if (...) {`
    // would be recorded as a function called `if`, and would count as the innermost one around its
    // body.
    static const std::set<std::string_view> keywords{"if",     "for",     "while",  "switch",        "catch",
                                                     "return", "sizeof",  "decltype", "static_assert", "alignof",
                                                     "new",    "delete",  "throw",  "defined"};
    return keywords.contains(word);
}

// The positions where `name` stands as a whole identifier in bare[from, to).
std::vector<std::size_t> occurrences(std::string_view bare, std::string_view name, std::size_t from, std::size_t to)
{
    std::vector<std::size_t> found;
    to = std::min(to, bare.size());
    // Steps on by one character after a hit, whether it counted or not. In "rename name names" the
    // word "name" is found at 2, 7 and 12, and only 7 has no identifier character on either side.
    for (std::size_t at = bare.find(name, from); at != std::string_view::npos && at < to; at = bare.find(name, at + 1)) {
        const bool startsWord = at == 0 || !isIdentifierChar(bare[at - 1]);
        const bool endsWord = at + name.size() >= bare.size() || !isIdentifierChar(bare[at + name.size()]);
        if (startsWord && endsWord)
            found.push_back(at);
    }
    return found;
}

std::size_t skipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The position of the last non-space character before `at`, or npos.
std::size_t previousPosition(std::string_view text, std::size_t at)
{
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])))
        --at;
    // npos when nothing but space comes before; callers have to test for it before they index.
    return at > 0 ? at - 1 : std::string_view::npos;
}

// The last non-space character before `at`, or 0.
char previousChar(std::string_view text, std::size_t at)
{
    const std::size_t before = previousPosition(text, at);
    return before == std::string_view::npos ? '\0' : text[before];
}

// Whether the brackets of `text` (literals aside) close as they open.
bool balanced(std::string_view text)
{
    // Stops at the first closing bracket too many, so `)(` fails although it has as many of one as
    // of the other. The kinds share one counter and are not matched against each other.
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\'')
            i = literalEnd(text, i) - 1;
        else if (text[i] == '(' || text[i] == '[' || text[i] == '{')
            ++depth;
        else if ((text[i] == ')' || text[i] == ']' || text[i] == '}') && --depth < 0)
            return false;
    }
    return depth == 0;
}

// The ':' that answers the '?' at `question`, outside brackets, literals and "::"; or npos.
std::size_t answeringColon(std::string_view text, std::size_t question)
{
    int open = 0;
    for (std::size_t i = question;;) {
        // npos is the largest value of its type, so min gives the nearer of the two hits and npos
        // only when there is neither.
        i = std::min(findTopLevel(text, '?', i), findTopLevel(text, ':', i));
        if (i == std::string_view::npos)
            return i;
        // Looks to both sides, so either half of `::` is recognised, and two characters are
        // skipped to pass the pair at once.
        const bool scope = text[i] == ':' && ((i + 1 < text.size() && text[i + 1] == ':') || (i > 0 && text[i - 1] == ':'));
        if (!scope) {
            // Nested conditionals are counted like brackets. In `a ? b ? c : d : e`, asked about
            // the first question mark, the count goes 1, 2, 1, 0 and the second colon is the
            // answer.
            open += text[i] == '?' ? 1 : -1;
            if (open == 0)
                return i;
        }
        i += scope ? 2 : 1;
    }
}

// The word ending just before `at` (spaces skipped).
std::string previousWord(std::string_view text, std::size_t at)
{
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])))
        --at;
    // Gives an empty string when the nearest non-space character is not part of an identifier.
    std::size_t begin = at;
    while (begin > 0 && isIdentifierChar(text[begin - 1]))
        --begin;
    return std::string(text.substr(begin, at - begin));
}

// The elements of a braced list's content; a list of lists written with doubled braces (as
// std::array is) gives the inner lists.
std::vector<std::string> braceElements(std::string_view content)
{
    auto elements = splitTopLevel(content, ',');
    // A single element in braces may be one record or a wrapped list of records, and only its
    // first inner element tells. Content `{{"a", 1}, {"b", 2}}` gives two records; content `{"a",
    // 1}` is one record and is returned whole.
    if (elements.size() == 1 && elements.front().starts_with('{')) {
        auto inner = splitTopLevel(std::string_view(elements.front()).substr(1, elements.front().size() - 2), ',');
        if (!inner.empty() && inner.front().starts_with('{'))
            return inner;
    }
    return elements;
}

} // namespace

void PictureNameScan::Names::add(Names other)
{
    // `other` is a copy owned here, so its set can be emptied into this one. Names already present
    // are not added twice, while problems are simply appended.
    values.merge(other.values);
    problems.insert(problems.end(), other.problems.begin(), other.problems.end());
}

PictureNameScan::PictureNameScan(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                 std::filesystem::path resources)
    : m_resources(std::move(resources))
{
    for (const std::string& folder : folders) {
        // A folder that does not exist makes the iterator throw, so a mistyped name cannot pass as
        // a folder without files.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            auto [code, bare] = codeAndBare(readFile(entry.path()));
            m_files.push_back({entry.path().lexically_relative(root).generic_string(), std::move(code), std::move(bare), {}});
        }
    }
    // Directory order is not specified; sorting by name gives the results the same order on every
    // machine.
    std::sort(m_files.begin(), m_files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    // The positions recorded here index the file's own text, and lookups hand out pointers to
    // these entries, so the lists are filled once and then left alone.
    for (File& file : m_files)
        file.functions = functionsIn(file);
}

std::vector<PictureNameScan::Call> PictureNameScan::calls(const std::vector<std::string>& loaders) const
{
    std::vector<Call> found;
    for (const File& file : m_files) {
        for (const std::string& loader : loaders) {
            for (std::size_t at : occurrences(file.bare, loader, 0, file.bare.size())) {
                // A loader's name without a bracket after it, as when its address is taken, is not
                // a call and is passed over.
                const std::size_t open = skipSpaces(file.bare, at + loader.size());
                if (open >= file.bare.size() || file.bare[open] != '(')
                    continue;
                const std::size_t close = matchingClose(file.bare, open);
                // The brackets are found in the bare text, where a bracket inside a string cannot
                // mislead, and the arguments are then cut from the code, where the strings are
                // still readable.
                auto arguments = splitTopLevel(std::string_view(file.code).substr(open + 1, close - open - 1), ',');
                // Leaves out the loader's own declarations and definition, and calls without
                // arguments.
                if (arguments.empty() || looksLikeDeclaration(arguments.front()))
                    continue;
                // With a fallback the name may be anything: the fallback is what must be there.
                const std::string& named = arguments.size() > 1 ? arguments[1] : arguments[0];
                // The position just inside the bracket lies in the calling function's body, which
                // lets evaluate() find that function's parameters and local variables.
                Names names = evaluate(named, {&file, open + 1}, 0);
                found.push_back({siteName({&file, at}), loader, std::move(names.values), std::move(names.problems)});
            }
        }
    }
    return found;
}

std::vector<PictureNameScan::Quoted> PictureNameScan::quotedPictureNames() const
{
    // The match must cover the whole literal, so a text that merely mentions a picture, or a path
    // with a slash in it, is not taken.
    static const std::regex picture(R"re([\w.@-]+\.(png|jpg|jpeg))re");
    std::vector<Quoted> found;
    for (const File& file : m_files) {
        for (std::size_t i = 0; i < file.bare.size(); ++i) {
            if (file.bare[i] != '"' || (i > 0 && file.bare[i - 1] == '\''))
                continue;
            // The end is one past the closing quote, so the value is two shorter than the span:
            // `"a.png"` at 0 ends at 7 and has 5 characters.
            const std::size_t end = literalEnd(file.code, i);
            const std::string value = file.code.substr(i + 1, end - i - 2);
            // A literal beside a `+` is only a piece of a name: in `stem + "@2x.png"` the piece
            // fits the pattern but is no picture by itself.
            const bool assembled = previousChar(file.bare, i) == '+' || file.bare[skipSpaces(file.bare, end)] == '+';
            if (!assembled && std::regex_match(value, picture))
                found.push_back({siteName({&file, i}), value});
            // Moves to the closing quote, which the loop then steps over; otherwise it would be
            // read as the start of another literal.
            i = end - 1;
        }
    }
    return found;
}

// Peels off wrappers, then tries the forms from the loosest binding to the tightest: conditional,
// sum, literal, and last the lookups. The order matters, since `a ? b : c + d` split at its plus
// first would tear the conditional apart. `site` is where the expression stands and decides which
// variables and parameters its names mean.
PictureNameScan::Names PictureNameScan::evaluate(std::string expression, Site site, int depth) const
{
    Names names;
    if (depth > MaximumDepth) {
        names.problems.push_back("too many steps to follow " + expression);
        return names;
    }
    // Repeated until nothing changes, since wrappers can hide one another:
    // `std::string((name).c_str())` loses the outer call and the suffix in one round and the inner
    // brackets in the next.
    for (std::string before; before != expression;) {
        before = expression = trim(expression);
        for (std::string_view wrapper : {"(", "std::move(", "std::string(", "std::string_view("}) {
            // The first bracket must be closed by the last character. `(a) + (b)` also begins and
            // ends with brackets, but its first one closes at index 2, so it is left whole.
            if (expression.starts_with(wrapper) && expression.ends_with(')')
                && matchingClose(expression, wrapper.size() - 1) == expression.size() - 1)
                expression = expression.substr(wrapper.size(), expression.size() - wrapper.size() - 1);
        }
        for (std::string_view suffix : {".c_str()", ".stringValue()", ".string()"}) {
            if (expression.ends_with(suffix))
                expression.resize(expression.size() - suffix.size());
        }
    }

    if (auto question = findTopLevel(expression, '?'); question != std::string::npos) {
        if (auto colon = answeringColon(expression, question); colon != std::string::npos) {
            // Both outcomes count and the condition is not looked at, because either name may be
            // asked for when the program runs.
            names.add(evaluate(expression.substr(question + 1, colon - question - 1), site, depth + 1));
            names.add(evaluate(expression.substr(colon + 1), site, depth + 1));
            return names;
        }
    }
    if (auto parts = splitTopLevel(expression, '+'); parts.size() > 1) {
        // Starts with one empty string, so the first part has something to be joined to. Then each
        // name so far is combined with each value of the next part: two heads and three tails give
        // up to six names.
        std::set<std::string> joined{""};
        for (const std::string& part : parts) {
            Names values = evaluate(part, site, depth + 1);
            // One part that cannot be followed spoils the whole name, so the names gathered so far
            // are dropped and a single problem describes the full expression.
            if (!values.problems.empty() || values.values.empty()) {
                names.problems.push_back("the name " + expression + " is made from data: its call needs a fallback");
                return names;
            }
            std::set<std::string> longer;
            for (const std::string& head : joined)
                for (const std::string& tail : values.values)
                    longer.insert(head + tail);
            joined = std::move(longer);
        }
        names.values = std::move(joined);
        return names;
    }
    if (auto value = literalValue(expression)) {
        names.values.insert(*value);
        return names;
    }
    std::smatch match;
    if (std::regex_match(expression, match, std::regex(R"re((?:foundation::)?localizedString\s*\(\s*"([^"]*)"\s*(,.*)?\))re")))
        return localizedValues(match[1]);
    // Tried before the plain identifier, whose pattern would also accept `record["image"]` as an
    // indexed array. Only the key is passed on; which record it was read from is not considered.
    if (std::regex_match(expression, match, std::regex(R"re(([\s\S]+)\[\s*"(\w+)"\s*\])re")))
        return dataValues(match[2]);
    // Splits at the last dot or arrow: `page->row.icon` has the base `page->row` and the field
    // `icon`. The base must have its brackets in balance, or the split would fall inside a call.
    if (std::regex_match(expression, match, std::regex(R"re(([\s\S]+?)\s*(?:\.|->)\s*([A-Za-z_]\w*))re"))
        && balanced(match[1].str()))
        return fieldValues(match[1], match[2], site, depth + 1);
    // Namespaces and an index are dropped. Which element is used is not known, so `Names[i]`
    // stands for whatever the array holds.
    if (std::regex_match(expression, match, std::regex(R"re((?:\w+::)*([A-Za-z_]\w*)\s*(\[[\s\S]*\])?)re")))
        return identifierValues(match[1], site, depth + 1);
    names.problems.push_back("the name " + expression + " is made from data: its call needs a fallback");
    return names;
}

// Searches in widening circles and stops at the first that says something: the function's
// parameters, its body, the file with its partner, then all the files. A problem counts as an
// answer too, so a near assignment that cannot be followed is reported instead of being covered up
// by an unrelated variable of the same name elsewhere.
PictureNameScan::Names PictureNameScan::identifierValues(const std::string& name, Site site, int depth) const
{
    if (const Function* function = enclosingFunction(site)) {
        for (std::size_t i = 0; i < function->parameters.size(); ++i)
            if (declaredName(function->parameters[i]) == name)
                return callerArguments(*function, i, site, depth);
        // Only the body up to the site is read, so an assignment after the use does not count.
        Names local = valuesGivenIn(name, *site.file, function->bodyBegin, site.pos, depth);
        if (!local.values.empty() || !local.problems.empty())
            return local;
    }
    Names given = valuesGivenIn(name, *site.file, 0, site.file->bare.size(), depth);
    // A header and its source share the path without extension, so a member declared in one and
    // assigned in the other is found before the search goes wider.
    const auto stem = std::filesystem::path(site.file->name).replace_extension();
    for (const File& file : m_files)
        if (&file != site.file && std::filesystem::path(file.name).replace_extension() == stem)
            given.add(valuesGivenIn(name, file, 0, file.bare.size(), depth));
    // Reads the files already searched once more, which adds nothing, as they gave no values or
    // problems.
    if (given.values.empty() && given.problems.empty())
        for (const File& file : m_files)
            given.add(valuesGivenIn(name, file, 0, file.bare.size(), depth));
    if (given.values.empty() && given.problems.empty())
        given.problems.push_back("cannot tell which names " + name + " holds (" + siteName(site) + ")");
    return given;
}

// The values `name` is defined with or assigned in file[from, to).
PictureNameScan::Names PictureNameScan::valuesGivenIn(const std::string& name, const File& file, std::size_t from,
                                                      std::size_t to, int depth) const
{
    Names names;
    const std::string_view bare = file.bare;
    for (std::size_t at : occurrences(bare, name, from, to)) {
        const std::size_t beforeAt = previousPosition(bare, at);
        const char before = beforeAt == std::string_view::npos ? '\0' : bare[beforeAt];
        const std::string word = previousWord(bare, at);
        // `other.name = x` sets a field of some object, not this variable. The `>` counts only
        // with a `-` before it, because it can also end a template type.
        const bool member = before == '.' || (before == '>' && beforeAt > 0 && bare[beforeAt - 1] == '-');
        if (member || word == "struct" || word == "class" || word == "enum" || word == "namespace" || word == "return")
            continue;
        std::size_t next = skipSpaces(bare, at + name.size());
        // Steps over array bounds, so `names[] = {` is seen as a definition of `names`.
        if (next < bare.size() && bare[next] == '[')
            next = skipSpaces(bare, matchingClose(bare, next) + 1);
        if (next >= bare.size())
            continue;
        std::size_t open = std::string::npos;
        // The second test keeps a comparison with `==` from being read as an assignment.
        if (bare[next] == '=' && bare[next + 1] != '=') {
            std::size_t value = skipSpaces(bare, next + 1);
            if (bare[value] == '{') {
                open = value;
            } else {
                // The value runs to the semicolon at its own level, so one inside a lambda's
                // braces does not cut it short. It is evaluated at its own position, where other
                // names may mean something else than at the use.
                const std::size_t end = findTopLevel(bare, ';', value);
                names.add(evaluate(file.code.substr(value, end - value), {&file, value}, depth + 1));
                continue;
            }
        } else if (bare[next] == '{' && (isIdentifierChar(before) || before == '&' || before == '*' || before == '>')) {
            // Braces without `=` define the name only if a type can stand before it, as in
            // `std::string name{"a"}`; after a comma or colon they are left alone.
            open = next;
        }
        if (open == std::string::npos)
            continue;
        const std::size_t close = matchingClose(bare, open);
        // An array or braced value adds the names of its elements together.
        for (const std::string& element : braceElements(std::string_view(file.code).substr(open + 1, close - open - 1)))
            names.add(evaluate(element, {&file, open + 1}, depth + 1));
    }
    return names;
}

PictureNameScan::Names PictureNameScan::callerArguments(const Function& function, std::size_t index, Site site,
                                                       int depth) const
{
    Names names;
    bool called = false;
    // Reads the argument at `index` from the calls in one file. The function is known by its plain
    // name alone, so the number of arguments is what tells calls of a namesake apart.
    auto collect = [&](const File& file) {
        for (std::size_t at : occurrences(file.bare, function.name, 0, file.bare.size())) {
            const std::size_t open = skipSpaces(file.bare, at + function.name.size());
            if (open >= file.bare.size() || file.bare[open] != '(')
                continue;
            const std::size_t close = matchingClose(file.bare, open);
            auto arguments = splitTopLevel(std::string_view(file.code).substr(open + 1, close - open - 1), ',');
            // Passed over are calls too short to reach the parameter, calls with more arguments
            // than it has parameters, and the function's own declarations.
            if (arguments.size() <= index || arguments.size() > function.parameters.size()
                || std::any_of(arguments.begin(), arguments.end(), looksLikeDeclaration))
                continue;
            // Set before the argument is evaluated: a call that cannot be followed is still a
            // call, and its problem is the one to report.
            called = true;
            names.add(evaluate(arguments[index], {&file, open + 1}, depth + 1));
        }
    };
    // Other files are read only if this one has no fitting call, which keeps functions of the same
    // name elsewhere out when the function is used where it is defined.
    collect(*site.file);
    if (!called)
        for (const File& file : m_files)
            if (&file != site.file)
                collect(file);
    if (!called)
        names.problems.push_back("no call of " + function.name + " tells what it names (" + siteName(site) + ")");
    return names;
}

// Finds the struct that has the field, works out the field's place among the members, and takes
// the value at that place from the records of that struct's tables. With `struct Row { int id;
// const char* icon; }` and `Row rows[] = {{7, "a.png"}}`, `icon` is at place 1 and gives "a.png".
PictureNameScan::Names PictureNameScan::fieldValues(const std::string& base, const std::string& field, Site site,
                                                    int depth) const
{
    Names names;
    std::smatch match;
    // Takes the last name of the base without its index, so `page->rows[i]` is looked up as
    // `rows`.
    const std::string baseName = std::regex_search(base, match, std::regex(R"re(([A-Za-z_]\w*)\s*(\[[\s\S]*\])?\s*$)re"))
                                     ? match[1].str()
                                     : std::string();
    const std::string type = typeOf(baseName, site);
    bool tabled = false;
    for (const File& file : m_files) {
        for (std::size_t at : occurrences(file.bare, "struct", 0, file.bare.size())) {
            std::smatch header;
            const std::string rest = file.bare.substr(at, 200);
            if (!std::regex_search(rest, header, std::regex(R"re(^struct\s+(\w+)\s*\{)re")))
                continue;
            const std::string structName = header[1];
            // With no known type, no struct is ruled out by name and the field alone decides.
            if (!type.empty() && structName != type)
                continue;
            // The header is matched from `at` and ends with the brace: `struct Row {` is 12
            // characters long, so the brace is at 11.
            const std::size_t open = at + header.length(0) - 1;
            const std::size_t close = matchingClose(file.bare, open);
            std::vector<std::string> members;
            // Statements with a bracket, static members and aliases are left out, so that the
            // places counted here agree with the places of values in a record.
            for (const std::string& statement : splitTopLevel(std::string_view(file.code).substr(open + 1, close - open - 1), ';'))
                if (!statement.empty() && statement.find('(') == std::string::npos && !statement.starts_with("static")
                    && !statement.starts_with("using"))
                    members.push_back(declaredName(statement));
            const auto member = std::find(members.begin(), members.end(), field);
            if (member == members.end())
                continue;
            const std::size_t index = std::size_t(member - members.begin());
            // The tables of records of this struct: "S name[] = {", "std::array<S, N> name{{".
            const std::regex table("^" + structName + R"re(\s*(?:,[^>;{}]*)?>?\s+\w+\s*(?:\[[^\]]*\])?\s*=?\s*\{)re");
            for (const File& other : m_files) {
                for (std::size_t use : occurrences(other.bare, structName, 0, other.bare.size())) {
                    std::smatch tableMatch;
                    const std::string after = other.bare.substr(use, 300);
                    // The struct's own definition also has its name before a brace, so it is told
                    // apart by the word before it.
                    if (previousWord(other.bare, use) == "struct" || !std::regex_search(after, tableMatch, table))
                        continue;
                    tabled = true;
                    const std::size_t listOpen = use + tableMatch.length(0) - 1;
                    const std::size_t listClose = matchingClose(other.bare, listOpen);
                    for (const std::string& record :
                         braceElements(std::string_view(other.code).substr(listOpen + 1, listClose - listOpen - 1))) {
                        auto values = record.starts_with('{')
                                          ? splitTopLevel(std::string_view(record).substr(1, record.size() - 2), ',')
                                          : std::vector<std::string>{record};
                        // A record may stop short and leave its last fields to their defaults; it
                        // then adds nothing.
                        if (index < values.size())
                            names.add(evaluate(values[index], {&other, listOpen + 1}, depth + 1));
                    }
                }
            }
        }
    }
    if (!tabled)
        names.problems.push_back("no table of " + (type.empty() ? std::string("records") : type) + " gives " + field
                                 + " (" + siteName(site) + ")");
    return names;
}

PictureNameScan::Names PictureNameScan::dataValues(const std::string& key) const
{
    Names names;
    // The key is made only of word characters, so it can go into the pattern unescaped. The value
    // part steps over backslash pairs, so an escaped quote does not end it.
    const std::regex entry("\"" + key + R"re("\s*:\s*"((?:[^"\\]|\\.)*)")re");
    for (const auto& item : std::filesystem::recursive_directory_iterator(m_resources)) {
        if (item.path().extension() != ".json")
            continue;
        const std::string text = readFile(item.path());
        // The JSON is searched as text, not parsed, so the key counts at whatever depth it stands,
        // provided its value is a string. The iterator refers to `text`, which has to outlive it.
        for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
            names.values.insert((*it)[1]);
    }
    if (names.values.empty())
        names.problems.push_back("no bundled data gives " + key);
    return names;
}

PictureNameScan::Names PictureNameScan::localizedValues(const std::string& key) const
{
    Names names;
    for (const char* language : {"nb", "en"}) {
        const std::string* value = foundation::LocalizedStrings::table(language).find(key);
        // A key missing from a language is entered as a single space instead of being left out, so
        // the gap stays visible among the values.
        names.values.insert(value ? *value : " ");
    }
    return names;
}

std::string PictureNameScan::typeOf(const std::string& variable, Site site) const
{
    if (variable.empty())
        return {};
    if (const Function* function = enclosingFunction(site))
        for (const std::string& parameter : function->parameters)
            if (declaredName(parameter) == variable)
                return typeName(parameter.substr(0, parameter.rfind(variable)));
    // No parameter has this name, so the first declaration in the file that yields a type is used,
    // wherever in the file it stands.
    const std::string_view bare = site.file->bare;
    for (std::size_t at : occurrences(bare, variable, 0, bare.size())) {
        std::size_t end = at;
        while (end > 0 && (std::isspace(static_cast<unsigned char>(bare[end - 1])) || bare[end - 1] == '&' || bare[end - 1] == '*'))
            --end;
        // In a declaration a type comes right before the name, so an identifier character or the
        // end of template arguments has to stand there.
        if (end == 0 || (!isIdentifierChar(bare[end - 1]) && bare[end - 1] != '>'))
            continue;
        // The declaration begins after the nearest punctuation. In `for (const Row& row : rows)`
        // the text from the bracket to the name is `const Row`, which gives `Row`.
        std::size_t begin = bare.find_last_of(";{}(,", end - 1);
        begin = begin == std::string_view::npos ? 0 : begin + 1;
        const std::string declaration = trim(bare.substr(begin, end - begin));
        // `return row` looks like a type and a name, and so do other keywords before a variable.
        if (declaration.empty() || isKeyword(words(declaration).front()) || declaration.starts_with("return"))
            continue;
        if (std::string type = typeName(declaration); !type.empty())
            return type;
    }
    return {};
}

const PictureNameScan::Function* PictureNameScan::enclosingFunction(Site site) const
{
    const Function* innermost = nullptr;
    // Bodies can lie inside one another, as with a member function of a local struct; the one that
    // opens last is the innermost. Null means the site is outside the recorded bodies.
    for (const Function& function : site.file->functions)
        if (function.bodyBegin < site.pos && site.pos < function.bodyEnd
            && (!innermost || function.bodyBegin > innermost->bodyBegin))
            innermost = &function;
    return innermost;
}

// Recognises a definition by its shape: a name, a bracketed list, perhaps specifiers or member
// initializers, then a brace. A call is dropped because something other than a brace follows it.
std::vector<PictureNameScan::Function> PictureNameScan::functionsIn(const File& file)
{
    std::vector<Function> functions;
    const std::string_view bare = file.bare;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        if (!(std::isalpha(static_cast<unsigned char>(bare[i])) || bare[i] == '_') || (i > 0 && isIdentifierChar(bare[i - 1])))
            continue;
        std::size_t end = i;
        while (end < bare.size() && isIdentifierChar(bare[end]))
            ++end;
        const std::string name(bare.substr(i, end - i));
        const std::size_t open = skipSpaces(bare, end);
        if (open >= bare.size() || bare[open] != '(' || isKeyword(name)) {
            i = end - 1;
            continue;
        }
        const std::size_t close = matchingClose(bare, open);
        // A bracket that never closes leaves no reliable structure after it, so the scan ends with
        // what it has.
        if (close == std::string_view::npos)
            break;
        std::size_t next = skipSpaces(bare, close + 1);
        for (;;) {
            std::size_t wordEnd = next;
            while (wordEnd < bare.size() && isIdentifierChar(bare[wordEnd]))
                ++wordEnd;
            const std::string_view word = bare.substr(next, wordEnd - next);
            if (word != "const" && word != "override" && word != "noexcept" && word != "final" && word != "mutable")
                break;
            next = skipSpaces(bare, wordEnd);
        }
        // A single colon starts member initializers; a double one belongs to a qualified name. The
        // initializers must be stepped over, since their own braces would otherwise be taken for
        // the body.
        if (next < bare.size() && bare[next] == ':' && bare[next + 1] != ':') {
            // A constructor's member initializers: "name(value)" or "name{value}", comma-separated.
            next = skipSpaces(bare, next + 1);
            while (next < bare.size()) {
                while (next < bare.size() && (isIdentifierChar(bare[next]) || bare[next] == ':'))
                    ++next;
                next = skipSpaces(bare, next);
                if (next >= bare.size() || (bare[next] != '(' && bare[next] != '{'))
                    break;
                next = skipSpaces(bare, matchingClose(bare, next) + 1);
                if (bare[next] != ',')
                    break;
                next = skipSpaces(bare, next + 1);
            }
        }
        if (next < bare.size() && bare[next] == '{') {
            const std::size_t bodyEnd = matchingClose(bare, next);
            // The body is recorded by the positions of its two braces. The parameters are cut from
            // the code, so default values keep their strings.
            if (bodyEnd != std::string_view::npos)
                functions.push_back(
                    {name, splitTopLevel(std::string_view(file.code).substr(open + 1, close - open - 1), ',', true), next, bodyEnd});
        }
        // Goes on right after the name, not after the body, so that functions defined inside this
        // one are found as well.
        i = end - 1;
    }
    return functions;
}

std::string PictureNameScan::siteName(Site site) const
{
    // Counts the line breaks before the position and adds one, so lines start at 1. The numbers
    // agree with the source file because blanking comments kept the line breaks.
    const auto line = std::count(site.file->code.begin(), site.file->code.begin() + long(site.pos), '\n') + 1;
    return site.file->name + ":" + std::to_string(line);
}
