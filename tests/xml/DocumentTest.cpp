/*
 * Checks the XML wrapper from parsing to lookup: how a feed's elements, attributes and text are
 * read, how XPath treats namespaces, and which input is rejected. Valid samples go through
 * parsed(), which reports a parse error as a test failure, while the tests for bad or hostile
 * input call Document::parse themselves and look at the error. The entity tests build their
 * documents at run time and expect that no entity content reaches the text.
 */
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Small but deliberate: a gate holding one blank, a status with attributes only, and a flight_id
// that mixes an escaped ampersand with a CDATA section.
constexpr std::string_view Feed = R"(<?xml version="1.0" encoding="utf-8"?>
<airport name="QXA">
  <flights lastUpdate="2024-03-01T10:00:00Z">
    <flight uniqueID="1">
      <airline>SK</airline>
      <flight_id>SK4021</flight_id>
      <gate> </gate>
      <status code="E" time="2024-03-01T11:05:00Z"/>
    </flight>
    <flight uniqueID="2">
      <airline>DY</airline>
      <flight_id>DY&amp;<![CDATA[<x>]]></flight_id>
    </flight>
    <note>first</note>
  </flights>
</airport>)";

xml::Document parsed(std::string_view bytes)
{
    auto document = xml::Document::parse(bytes);
    EXPECT_TRUE(document) << document.error().localizedDescription;
    return std::move(*document);
}

TEST(XmlDocument, ReadsTheFeedShapeWithBlanksDropped)
{
    const xml::Document document = parsed(Feed);
    const std::vector<xml::Node> airports = document.xpath("//airport");
    ASSERT_EQ(airports.size(), 1u);
    const std::vector<xml::Node> top = airports[0].children();
    ASSERT_EQ(top.size(), 1u) << "indentation must not show up as children";
    const std::vector<xml::Node> flights = top[0].children("flight");
    ASSERT_EQ(flights.size(), 2u);

    EXPECT_EQ(flights[0].firstChild("flight_id")->text(), "SK4021");
    EXPECT_EQ(flights[0].attribute("uniqueID"), "1");
    // A missing attribute is nullopt, which keeps it apart from one that is present but empty.
    EXPECT_EQ(flights[0].attribute("missing"), std::nullopt);
    EXPECT_EQ(flights[0].firstChild("status")->attribute("code"), "E");
    EXPECT_EQ(flights[0].firstChild("status")->text(), "");
    EXPECT_EQ(flights[0].firstChild("gate")->text(), " ") << "a value that is a blank is data, not indentation";
    EXPECT_FALSE(flights[0].firstChild("belt"));
    // text() joins the pieces: "DY&amp;" gives "DY&" and the CDATA section adds "<x>" literally.
    EXPECT_EQ(flights[1].firstChild("flight_id")->text(), "DY&<x>");
    // Without a name filter all child elements count: two flights and the note.
    EXPECT_EQ(top[0].children().size(), 3u);
    EXPECT_EQ(top[0].name(), "flights");
    EXPECT_TRUE(top[0].isElement());
}

TEST(XmlDocument, XPathWithRegisteredNamespaces)
{
    xml::Document document = parsed(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
        <s:Body><r:PriceResponse xmlns:r="urn:prices"><r:Zone id="P1">12.5</r:Zone>
        <r:Zone id="P2">30</r:Zone></r:PriceResponse></s:Body></s:Envelope>)");
    EXPECT_TRUE(document.xpath("//Zone").empty()) << "unprefixed names match no namespaced element";

    // The prefixes differ on purpose from the document's own s and r. A query matches by namespace
    // URI, so the prefix is only a local name for it.
    document.registerNamespace("soap", "http://schemas.xmlsoap.org/soap/envelope/");
    document.registerNamespace("p", "urn:prices");
    const std::vector<xml::Node> zones = document.xpath("/soap:Envelope/soap:Body//p:Zone");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].name(), "Zone");
    EXPECT_EQ(zones[1].text(), "30");
    // XPath can select attributes too, and the text of such a node is the attribute's value.
    const std::vector<xml::Node> ids = document.xpath("//p:Zone/@id");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].text(), "P2");

    // A broken expression and an unregistered prefix both yield an empty list, so a caller cannot
    // tell them from a query without matches.
    EXPECT_TRUE(document.xpath("//p:Zone[").empty());
    EXPECT_TRUE(document.xpath("//unknown:Zone").empty());
}

TEST(XmlDocument, MalformedInputIsAnError)
{
    // In order: nothing at all, no markup, crossed tags, an unclosed root, a declaration without a
    // root, and two roots.
    for (std::string_view bytes : {"", "not xml", "<a><b></a>", "<a>", "<?xml version=\"1.0\"?>", "<a/><b/>"}) {
        auto document = xml::Document::parse(bytes);
        ASSERT_FALSE(document) << bytes;
        EXPECT_EQ(document.error().domain, xml::XmlErrorDomain);
        EXPECT_FALSE(document.error().localizedDescription.empty());
    }
    EXPECT_FALSE(xml::Document::parse(std::string(xml::Document::MaximumSize + 1, ' ')));
}

TEST(XmlDocument, EntitiesAreNeverExpanded)
{
    // A classic exponential entity bomb: expanded, it would be gigabytes of "lol".
    std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">)";
    bomb += R"(<!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">)";
    // Each level refers ten times to the one below. lol1 stands for 10 copies of "lol", lol2 for
    // 100 and lol9 for 10^9, which is 3 billion bytes.
    for (int i = 2; i <= 9; ++i) {
        std::string previous = "&lol" + std::to_string(i - 1) + ";";
        bomb += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += previous;
        bomb += "\">";
    }
    bomb += "]><lolz>a&lol9;b</lolz>";
    // Refusing the document outright is as good as keeping the references unexpanded.
    if (auto bombed = xml::Document::parse(bomb)) {
        // The reference between a and b must contribute nothing.
        EXPECT_EQ(bombed->root().text(), "ab");
    } else {
        EXPECT_EQ(bombed.error().domain, xml::XmlErrorDomain);
    }

    // The process id keeps test runs going on at the same time from sharing the file.
    const std::filesystem::path secret = std::filesystem::temp_directory_path()
                                       / ("qxa-xxe-" + std::to_string(getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the parser could read it.
    std::ofstream(secret) << "SECRET";
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.string()
                               + "\">]><r>a&x;b</r>";
    auto document = xml::Document::parse(external);
    // Removed before the ASSERT, which would otherwise leave the test with the file still there.
    std::filesystem::remove(secret);
    ASSERT_TRUE(document) << document.error().localizedDescription;
    // Had the external file been read, the text would be "aSECRETb".
    EXPECT_EQ(document->root().text(), "ab");
}

} // namespace
