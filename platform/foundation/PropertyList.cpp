/*
 * Turns XML property lists into Values and back. Reading takes bytes through libxml2 into a
 * document tree, which parseValue walks by element name, re-entered from parseDictionary and
 * parseArray for nested values; the first Error met ends the walk and reaches the caller. Writing
 * passes a Value to a single-use Writer, which builds the text in memory and refuses values that
 * have no form the reader accepts. writeFile therefore touches the disk only once the whole text
 * exists. Calls share nothing but the one-time start of libxml2.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/FileData.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlwriter.h>
#include <openssl/evp.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>

namespace foundation {

namespace {

// Codes of the Errors made here, under PropertyListErrorDomain. ReadFailed also covers a parser
// context that could not be allocated, and NotRepresentable means the Value itself is at fault,
// not the disk.
enum ErrorCode : long { ReadFailed = 1, Malformed = 2, NotRepresentable = 3, WriteFailed = 4 };

// Upper limit for input, checked before parse() narrows the size to the int libxml2 takes.
constexpr std::size_t MaximumSize = 64 * 1024 * 1024;
// Seconds since 1970, as a half-open range: the first bound can be written, the second cannot,
// because its year would need five digits and parseDate takes exactly four.
constexpr double FirstWritableDate = -62167219200.0;  // 0000-01-01T00:00:00Z
constexpr double EndOfWritableDates = 253402300800.0; // 10000-01-01T00:00:00Z

// Our own files and blobs only, but parsed as strictly as anything from outside.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::unexpected<Error> failure(ErrorCode code, std::string message)
{
    return std::unexpected(Error{PropertyListErrorDomain, code, std::move(message)});
}

std::string_view view(const xmlChar* text)
{
    // libxml2 uses a null pointer for absent text, which a string_view must not be built from.
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isBlankText(const xmlNode* node)
{
    return node->type == XML_TEXT_NODE && trimmed(view(node->content)).empty();
}

bool isIgnorable(const xmlNode* node)
{
    // What may stand between the elements of a container without meaning: the indentation that
    // Writer itself puts there, comments and processing instructions. Other text there is an error
    // for the container parsers.
    return isBlankText(node) || node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE;
}

// --- dates: "yyyy-MM-ddTHH:mm:ssZ", always UTC ---

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    // The caller has already checked that the range lies inside the text; there is no bounds check
    // here.
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<Date> parseDate(std::string_view text)
{
    using namespace std::chrono;
    // The length is tested first, so the fixed positions read here and by digits() exist.
    // Fractions of a second and offsets other than Z do not fit this shape and are refused.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    const year_month_day day{year(*y), month(unsigned(*mo)), std::chrono::day(unsigned(*d))};
    // The calendar check: 2023-02-30 has valid digits but is no day, and sys_days would otherwise
    // quietly carry it over into March.
    if (!day.ok())
        return std::nullopt;
    const seconds since1970 = sys_days(day).time_since_epoch() + hours(*h) + minutes(*mi) + seconds(*s);
    return Date::fromTimeIntervalSince1970(double(since1970.count()));
}

std::string formatDate(Date date)
{
    using namespace std::chrono;
    // Rounds down, not towards zero, so times before 1970 drop their fraction the same way as
    // later ones: -0.5 becomes -1, written as 1969-12-31T23:59:59Z.
    const sys_seconds instant{seconds(std::int64_t(std::floor(date.timeIntervalSince1970())))};
    // Also rounded down, which keeps the time of day from going negative: second -1 belongs to day
    // -1 at 23:59:59.
    const sys_days day = floor<days>(instant);
    const year_month_day ymd(day);
    const hh_mm_ss time(instant - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()));
    return text;
}

// --- reading ---

std::expected<Value, Error> parseValue(const xmlNode* node);

std::expected<std::string, Error> textOf(const xmlNode* node)
{
    std::string text;
    // A text may come in several nodes, for instance around a comment, so the pieces are joined.
    // CDATA arrives as ordinary text nodes because of XML_PARSE_NOCDATA; a child element or an
    // unresolved entity reference is an error.
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE)
            text += view(child->content);
        else if (child->type != XML_COMMENT_NODE && child->type != XML_PI_NODE)
            return failure(Malformed, "unexpected content in <" + std::string(view(node->name)) + ">");
    }
    return text;
}

std::expected<Value, Error> parseReal(std::string_view text)
{
    // The spellings formatReal writes, plus the shorter forms of infinity.
    if (text == "nan")
        return Value(std::numeric_limits<double>::quiet_NaN());
    if (text == "+infinity" || text == "inf" || text == "+inf")
        return Value(std::numeric_limits<double>::infinity());
    if (text == "-infinity" || text == "-inf")
        return Value(-std::numeric_limits<double>::infinity());
    // from_chars takes a leading minus but no plus, so "+1.5" is read as "1.5".
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "1.5x" stops at the x and is refused, as is a value
    // outside the range of double.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return failure(Malformed, "bad real '" + std::string(text) + "'");
    return Value(number);
}

std::expected<Value, Error> parseInteger(std::string_view text)
{
    std::string_view digitsOnly = text.starts_with('+') ? text.substr(1) : text;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digitsOnly.data(), digitsOnly.data() + digitsOnly.size(), number);
    // Decimal digits only, to the last character. 9223372036854775808 is one past the largest
    // 64-bit value and is reported as malformed, not wrapped or clamped.
    if (error != std::errc() || end != digitsOnly.data() + digitsOnly.size() || digitsOnly.empty())
        return failure(Malformed, "bad integer '" + std::string(text) + "'");
    return Value(static_cast<long long>(number));
}

std::expected<Value, Error> parseData(std::string_view text)
{
    std::string packed;
    packed.reserve(text.size());
    // Base64 may be broken over lines and indented, so blanks are dropped wherever they stand; the
    // group count and the padding test below need the bare characters.
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            packed += c;
    }
    if (packed.size() % 4 != 0)
        return failure(Malformed, "bad base64 data");
    // Each group of four characters yields three bytes. "TWE=" decodes to three bytes, the last a
    // zero that stands for the padding, and is cut to the two bytes of "Ma".
    Bytes bytes(packed.size() / 4 * 3);
    const int decoded = packed.empty() ? 0
        : EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(packed.data()), int(packed.size()));
    if (decoded < 0)
        return failure(Malformed, "bad base64 data");
    // The decoder counts the padding as zero bytes.
    const std::size_t padding = packed.ends_with("==") ? 2 : packed.ends_with('=') ? 1 : 0;
    bytes.resize(std::size_t(decoded) - padding);
    return Value(std::move(bytes));
}

std::expected<Value, Error> parseDictionary(const xmlNode* node)
{
    Dictionary dictionary;
    // Holds the key that waits for its value; empty when the next element has to be a key.
    std::optional<std::string> key;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (isIgnorable(child))
            continue;
        if (child->type != XML_ELEMENT_NODE)
            return failure(Malformed, "unexpected content in <dict>");
        const bool isKey = view(child->name) == "key";
        // Keys and values must alternate. The two sides are equal in just the two wrong cases: a
        // key while another still waits, or a value while none does.
        if (isKey == key.has_value())
            return failure(Malformed, key ? "key '" + *key + "' without a value" : "value without a key in <dict>");
        if (isKey) {
            auto text = textOf(child);
            if (!text)
                return std::unexpected(text.error());
            key = std::move(*text);
            continue;
        }
        auto value = parseValue(child);
        if (!value)
            return value;
        // When a key occurs twice, the later value replaces the earlier one.
        dictionary.insert_or_assign(std::move(*key), std::move(*value));
        // Moving the string out leaves the optional engaged, so without this reset the next key
        // would be taken for a second key in a row.
        key.reset();
    }
    // The loop notices a missing value only when another element follows, so a key at the very end
    // is caught here.
    if (key)
        return failure(Malformed, "key '" + *key + "' without a value");
    return Value(std::move(dictionary));
}

std::expected<Value, Error> parseArray(const xmlNode* node)
{
    Array array;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (isIgnorable(child))
            continue;
        if (child->type != XML_ELEMENT_NODE)
            return failure(Malformed, "unexpected content in <array>");
        auto value = parseValue(child);
        if (!value)
            return value;
        array.push_back(std::move(*value));
    }
    return Value(std::move(array));
}

std::expected<Value, Error> parseValue(const xmlNode* node)
{
    // The element name alone selects the type. Containers and booleans return before textOf, which
    // would refuse the child elements of a container.
    const std::string_view name = view(node->name);
    if (name == "dict")
        return parseDictionary(node);
    if (name == "array")
        return parseArray(node);
    if (name == "true" || name == "false")
        return Value(name == "true");

    auto text = textOf(node);
    if (!text)
        return std::unexpected(text.error());
    // Strings keep their blanks, since these are part of the value; numbers and dates are trimmed,
    // so a value on a line of its own still reads.
    if (name == "string")
        return Value(std::move(*text));
    if (name == "integer")
        return parseInteger(trimmed(*text));
    if (name == "real")
        return parseReal(trimmed(*text));
    if (name == "data")
        return parseData(*text);
    if (name == "date") {
        if (auto date = parseDate(trimmed(*text)))
            return Value(*date);
        return failure(Malformed, "bad date '" + *text + "'");
    }
    return failure(Malformed, "unknown element <" + std::string(name) + ">");
}

// --- writing ---

// A property list is XML 1.0: text must be well-formed UTF-8 made of characters XML can carry, or
// the file written now would not read back on the next launch.
bool isWritableText(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = std::int32_t(text.size());
    // U8_NEXT moves i past the whole sequence, so the loop has no step of its own.
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // Tab, line feed and carriage return are the only control characters allowed. Refusing the
        // zero byte also matters to element(), which passes a C string and would cut the text
        // there.
        const bool isXmlChar = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
                            || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!isXmlChar) // U8_NEXT gives a negative value for an ill-formed sequence
            return false;
    }
    return true;
}

std::string formatReal(double number)
{
    if (std::isnan(number))
        return "nan";
    if (std::isinf(number))
        return number > 0 ? "+infinity" : "-infinity";
    char text[64];
    // Gives the shortest digits that read back to the same double: 0.1 stays "0.1", and 2.0
    // becomes "2", still a real because of its element name. to_chars adds no terminator, hence
    // the explicit end.
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

// Owns a libxml2 buffer and the text writer that fills it, for one write() only: a successful
// write gives up the writer, and a later call would fail.
class Writer {
public:
    Writer()
        : m_buffer(xmlBufferCreate())
        , m_writer(m_buffer ? xmlNewTextWriterMemory(m_buffer, 0) : nullptr)
    {
    }
    ~Writer()
    {
        // The writer goes first because freeing it flushes into the buffer, which must still
        // exist. After a successful write it is already null.
        if (m_writer)
            xmlFreeTextWriter(m_writer);
        if (m_buffer)
            xmlBufferFree(m_buffer);
    }

    std::expected<std::string, Error> write(const Value& value)
    {
        // Null when either allocation in the constructor failed.
        if (!m_writer)
            return failure(WriteFailed, "out of memory");
        xmlTextWriterSetIndent(m_writer, 1);
        xmlTextWriterSetIndentString(m_writer, BAD_CAST "\t");
        xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", nullptr);
        xmlTextWriterStartElement(m_writer, BAD_CAST "plist");
        xmlTextWriterWriteAttribute(m_writer, BAD_CAST "version", BAD_CAST "1.0");
        // An early return leaves the half-built text behind for the destructor to free; the caller
        // gets only the error.
        if (auto written = writeValue(value); !written)
            return std::unexpected(written.error());
        // Also closes the plist element, which is still open here.
        if (xmlTextWriterEndDocument(m_writer) < 0)
            return failure(WriteFailed, "cannot write property list");
        xmlFreeTextWriter(m_writer); // flushes into the buffer
        m_writer = nullptr;
        // Copied out, as the buffer's memory goes with this Writer.
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)), xmlBufferLength(m_buffer));
    }

private:
    void element(const char* name, std::string_view text)
    {
        // libxml2 escapes markup characters such as & and < itself. The temporary string supplies
        // the terminator a string_view lacks and lives until the call returns.
        xmlTextWriterWriteElement(m_writer, BAD_CAST name, BAD_CAST std::string(text).c_str());
    }

    std::expected<void, Error> text(const char* name, std::string_view text)
    {
        // For text that comes from the Value: strings and dictionary keys. Numbers and dates are
        // formatted here as plain ASCII and go to element() directly.
        if (!isWritableText(text))
            return failure(NotRepresentable, "text that XML cannot carry in <" + std::string(name) + ">");
        element(name, text);
        return {};
    }

    // Writes one value and, for containers, calls itself for what they hold. The first item that
    // cannot be represented fails the whole list, so nothing is silently left out.
    std::expected<void, Error> writeValue(const Value& value)
    {
        switch (value.type()) {
        case Value::Type::Null:
            return failure(NotRepresentable, "a null value has no property-list form");
        case Value::Type::Bool:
            // The element name is the value: an empty true or false element, as parseValue
            // expects.
            xmlTextWriterStartElement(m_writer, BAD_CAST(value.boolValue() ? "true" : "false"));
            xmlTextWriterEndElement(m_writer);
            return {};
        case Value::Type::Integer:
            element("integer", std::to_string(value.integerValue()));
            return {};
        case Value::Type::Real:
            element("real", formatReal(value.doubleValue()));
            return {};
        case Value::Type::String:
            return text("string", *value.string());
        case Value::Type::Bytes: {
            const Bytes& bytes = *value.bytes();
            xmlTextWriterStartElement(m_writer, BAD_CAST "data");
            // Empty bytes may have a null pointer, so the encoder is not called; the element is
            // still written and reads back as empty data.
            if (!bytes.empty())
                xmlTextWriterWriteBase64(m_writer, reinterpret_cast<const char*>(bytes.data()), 0, int(bytes.size()));
            xmlTextWriterFullEndElement(m_writer);
            return {};
        }
        case Value::Type::Date: {
            // Only four-digit years read back.
            const double seconds = value.date()->timeIntervalSince1970();
            // Phrased as a negated range so that NaN, which fails both comparisons, is refused
            // too. The last writable second may carry a fraction, because formatDate rounds down.
            if (!(seconds >= FirstWritableDate && seconds < EndOfWritableDates))
                return failure(NotRepresentable, "a date outside the years 0000-9999");
            element("date", formatDate(*value.date()));
            return {};
        }
        case Value::Type::Array:
            xmlTextWriterStartElement(m_writer, BAD_CAST "array");
            for (const Value& item : *value.array()) {
                if (auto written = writeValue(item); !written)
                    return written;
            }
            xmlTextWriterEndElement(m_writer);
            return {};
        case Value::Type::Dictionary:
            xmlTextWriterStartElement(m_writer, BAD_CAST "dict");
            for (const auto& [key, item] : *value.dictionary()) {
                if (auto written = text("key", key); !written)
                    return written;
                if (auto written = writeValue(item); !written)
                    return written;
            }
            xmlTextWriterEndElement(m_writer);
            return {};
        }
        return failure(NotRepresentable, "unknown value type");
    }

    // Must stay declared before m_writer: members are initialised in this order, and the writer is
    // created on the buffer.
    xmlBufferPtr m_buffer;
    xmlTextWriterPtr m_writer;
};

std::string systemMessage(std::string_view what, const std::filesystem::path& file)
{
    // Reads errno, so call it directly after the failed operation, before another call can change
    // it.
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

} // namespace

std::expected<Value, Error> PropertyList::parse(std::string_view bytes)
{
    static std::once_flag once;
    // Sets up libxml2's global state once, before threads parse at the same time; later callers
    // wait until it is done.
    std::call_once(once, [] { xmlInitParser(); });
    if (bytes.empty())
        return failure(Malformed, "empty property list");
    if (bytes.size() > MaximumSize)
        return failure(Malformed, "property list too large");

    // A context of its own for each call keeps the error read below apart from parses on other
    // threads.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt)
        return failure(ReadFailed, "out of memory");
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlCtxtReadMemory(ctxt.get(), bytes.data(), int(bytes.size()), nullptr, nullptr, ParseOptions), xmlFreeDoc);
    if (!doc || !ctxt->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(ctxt.get());
        std::string message = error && error->message ? error->message : "malformed XML";
        // libxml2 ends its messages with a newline, which would break up a log line.
        if (message.ends_with('\n'))
            message.pop_back();
        return failure(Malformed, message);
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root)
        return failure(Malformed, "no root element");
    // The plist wrapper is optional: a bare dict, or another value element, is read as the root.
    if (view(root->name) != "plist")
        return parseValue(root);

    const xmlNode* top = nullptr;
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (isIgnorable(child))
            continue;
        // A second element fails here instead of being ignored, and so does stray text beside the
        // value.
        if (top || child->type != XML_ELEMENT_NODE)
            return failure(Malformed, "a property list holds exactly one value");
        top = child;
    }
    if (!top)
        return failure(Malformed, "empty property list");
    return parseValue(top);
}

std::expected<Value, Error> PropertyList::parse(const Bytes& bytes)
{
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::expected<std::string, Error> PropertyList::serialize(const Value& value)
{
    // A fresh Writer for each call, since one can write only once.
    return Writer().write(value);
}

std::expected<Value, Error> PropertyList::readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return failure(ReadFailed, systemMessage("cannot open", file));
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return failure(ReadFailed, systemMessage("cannot read", file));
    // An empty file opens and reads without error, then fails in parse() as malformed.
    return parse(bytes);
}

std::expected<void, Error> PropertyList::writeFile(const Value& value, const std::filesystem::path& file)
{
    // Serialized before the file is touched, so a value that cannot be represented leaves the old
    // file as it was.
    auto text = serialize(value);
    if (!text)
        return std::unexpected(text.error());
    auto written = FileData::writeAtomically(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
    // The cause's domain and code are replaced by this class's own; only its description is kept.
    if (!written)
        return failure(WriteFailed, written.error().localizedDescription);
    return {};
}

} // namespace foundation
