// The SOAP request envelope as it goes over the wire, byte for byte, and the date form the
// runtime writes values in.

#include "platform/services/SoapDate.h"
#include "platform/services/SoapEnvelope.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using services::SoapEnvelope;

namespace {

// The opening that the expected envelopes share, ending with a blank just before the default xmlns
// attribute. Each test appends its operation's namespace and Body, and since the whole string is
// compared, attribute order and blanks count.
constexpr const char* Head =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" ";

} // namespace

TEST(SoapEnvelopeTest, WritesPrefixesInOrderTheOperationUnprefixedAndParametersInOrder)
{
    auto envelope = SoapEnvelope::write("urn:OB:PL:PriceList", "GetList",
                                        {{"userName", "QXA"},
                                         {"password", "KVT4829"},
                                         {"Qualification", "'Facility No' = \"0007001\""},
                                         {"startRecord", "0"},
                                         {"maxLimit", "10"}});
    ASSERT_TRUE(envelope);
    EXPECT_EQ(*envelope, std::string(Head) +
                             "xmlns=\"urn:OB:PL:PriceList\"><soap:Body><GetList><userName>QXA</userName>"
                             "<password>KVT4829</password><Qualification>'Facility No' = \"0007001\"</Qualification>"
                             "<startRecord>0</startRecord><maxLimit>10</maxLimit></GetList></soap:Body></soap:Envelope>");
}

TEST(SoapEnvelopeTest, EscapesMarkupAndWritesMissingValuesAsNil)
{
    // In element text the markup characters are escaped while both quote marks stay as they are.
    // The missing value becomes an empty element with xsi:nil, whose prefix Head declares, and the
    // Norwegian letters go out as plain UTF-8.
    auto envelope = SoapEnvelope::write("urn:x", "Op", {{"password", "<&>\"'"}, {"filter", std::nullopt}, {"note", "æøå"}});
    ASSERT_TRUE(envelope);
    EXPECT_EQ(*envelope, std::string(Head) +
                             "xmlns=\"urn:x\"><soap:Body><Op><password>&lt;&amp;&gt;\"'</password>"
                             "<filter xsi:nil=\"true\" /><note>æøå</note></Op></soap:Body></soap:Envelope>");
}

TEST(SoapEnvelopeTest, RefusesValuesXmlCannotHold)
{
    // The explicit length 3 keeps the embedded NUL, where a bare literal would end. After the
    // control characters come bytes that are not valid UTF-8: a lone 0xFF, a lead byte without its
    // follower, an encoded surrogate (U+D800) and an overlong slash. The last is well-formed UTF-8
    // for U+FFFE, which XML excludes.
    const std::string refused[] = {std::string("a\0b", 3), "bell\x07", "\x1b[0m", "\xff", "\xc3", "\xed\xa0\x80",
                                   "\xc0\xaf", "\xef\xbf\xbe"};
    for (const std::string& value : refused) {
        auto envelope = SoapEnvelope::write("urn:x", "Op", {{"userName", "QXA"}, {"password", value}});
        ASSERT_FALSE(envelope) << value;
        // The value sits in the password field, so an error text that quoted it would carry a
        // password into logs.
        EXPECT_EQ(envelope.error().localizedDescription.find(value), std::string::npos) << "the value is not repeated";
    }
    // Tab, line feed and carriage return are the control characters XML allows, and a character of
    // four UTF-8 bytes passes too.
    EXPECT_EQ(SoapEnvelope::escapedText("tab\tline\r\n🚗"), "tab\tline\r\n🚗");
}

TEST(SoapDateTest, WritesTheGivenZoneWithFixedDigitsWhateverTheDevice)
{
    testsupport::ScopedTimeZone device("America/New_York");
    // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
    const std::string locale = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "ar_EG.UTF-8", 1);
    // 2026-03-29 00:30:00.250 UTC: Oslo has just passed midnight, an hour before its clocks move on.
    const auto instant = foundation::Date::fromTimeIntervalSince1970(1774744200.25);
    EXPECT_EQ(services::SoapDate::string(instant, foundation::TimeZone::named("Europe/Oslo")), "2026-03-29T01:30:00.250");
    // One hour later it is 01:30 UTC, past the change at 01:00 UTC, so Oslo is at UTC+2 and reads
    // 03:30 instead of 02:30.
    EXPECT_EQ(services::SoapDate::string(instant.addingTimeInterval(3600), foundation::TimeZone::named("Europe/Oslo")),
              "2026-03-29T03:30:00.250");
    EXPECT_EQ(services::SoapDate::string(instant, foundation::TimeZone::utc()), "2026-03-29T00:30:00.250");
    setenv("LC_ALL", locale.c_str(), 1);
}
