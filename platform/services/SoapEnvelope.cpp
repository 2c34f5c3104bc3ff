/*
 * Writes a SOAP request as text: one operation element in the body, with a child element for each
 * parameter in the order given. Values are checked character by character and escaped first, so
 * one bad value ends the call with an error before any envelope is put together.
 */
#include "platform/services/SoapEnvelope.h"

#include <cstdint>

namespace services {

namespace {

// The length of the UTF-8 sequence starting at `at` when it encodes a character XML 1.0 allows;
// 0 otherwise.
std::size_t allowedCharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    // Lead bytes 0x80 to 0xC1 give 0: they are continuation bytes or could only start an overlong
    // form.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return 0;
    // Keeps the payload bits of the lead byte: five for length 2, four for 3, three for 4. For E2
    // 82 AC the code grows from 2 to 0x82 to 0x20AC, the euro sign.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length: a code below its entry was written with more bytes than it needs, as E0
    // 80 80 for 0. Surrogates and the two noncharacters are refused as well.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE
        || code == 0xFFFF)
        return 0;
    return length;
}

} // namespace

std::optional<std::string> SoapEnvelope::escapedText(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t length = allowedCharacterLength(value, at);
        if (length == 0)
            return std::nullopt;
        // Looking at the first byte is enough, as the lead byte of a longer sequence is never an
        // ASCII character.
        switch (value[at]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out.append(value.substr(at, length));
        }
        at += length;
    }
    return out;
}

std::expected<std::string, foundation::Error> SoapEnvelope::write(std::string_view ns, std::string_view operation,
                                                                  const std::vector<Parameter>& parameters)
{
    std::string body;
    for (const auto& [name, value] : parameters) {
        // An absent value becomes a nil element, while an empty one becomes an empty element, so
        // the receiver can tell them apart.
        if (!value) {
            body += "<" + name + " xsi:nil=\"true\" />";
            continue;
        }
        // Only values are escaped. Names, the operation and the namespace go in as they are and
        // must already be fit for XML.
        auto text = escapedText(*value);
        if (!text)
            return std::unexpected(foundation::Error{SoapErrorDomain, 415,
                                                     "The value of " + name + " holds a character XML does not allow"});
        body += "<" + name + ">" + *text + "</" + name + ">";
    }
    std::string envelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    envelope += "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"";
    envelope += SoapEnvelopeNamespace;
    // As the default namespace it also covers the operation and its parameters, which carry no
    // prefix.
    envelope += "\" xmlns=\"";
    envelope += ns;
    envelope += "\"><soap:Body><";
    envelope += operation;
    envelope += ">" + body + "</";
    envelope += operation;
    envelope += "></soap:Body></soap:Envelope>";
    return envelope;
}

} // namespace services
