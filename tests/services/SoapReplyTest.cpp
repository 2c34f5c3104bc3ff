// Reading a SOAP reply: the Body by the envelope's namespace whatever its prefix, and the fault.

#include "platform/services/SoapReply.h"

#include <gtest/gtest.h>

#include <string>

using services::SoapReply;

namespace {

// Wraps the body in an Envelope whose prefix is bound to the SOAP namespace. The body goes in
// unescaped, so it has to be markup that uses the same prefix for its own SOAP elements.
std::string envelope(const std::string& prefix, const std::string& body)
{
    return "<" + prefix + ":Envelope xmlns:" + prefix + "=\"http://schemas.xmlsoap.org/soap/envelope/\">" + body + "</" +
           prefix + ":Envelope>";
}

} // namespace

TEST(SoapReplyTest, FindsTheBodyByNamespaceUnderAnyPrefix)
{
    struct Case {
        const char* name;
        std::string reply;
        bool hasBody;
    } cases[] = {
        {"soapenv", envelope("soapenv", "<soapenv:Body><r/></soapenv:Body>"), true},
        {"SOAP-ENV", envelope("SOAP-ENV", "<SOAP-ENV:Header/><SOAP-ENV:Body><r/></SOAP-ENV:Body>"), true},
        {"default namespace",
         "<Envelope xmlns=\"http://schemas.xmlsoap.org/soap/envelope/\"><Body><r/></Body></Envelope>", true},
        {"no Body", envelope("soapenv", "<soapenv:Header/>"), false},
        {"Body of another namespace", "<e:Envelope xmlns:e=\"urn:other\"><e:Body><r/></e:Body></e:Envelope>", false},
        {"Body not under the Envelope", "<list><soapenv:Body xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"/></list>",
         false},
    };
    // The replies without a usable Body still have to parse, since they are well-formed XML. The
    // lack shows as an empty body(), and fault() then has to answer empty as well.
    for (const Case& c : cases) {
        auto reply = SoapReply::parse(c.reply);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->body().has_value(), c.hasBody) << c.name;
        EXPECT_FALSE(reply->fault()) << c.name;
    }
    // The html element is not closed, so this is not well-formed and parsing itself fails.
    EXPECT_FALSE(SoapReply::parse("<html><body>500</body>"));
}

TEST(SoapReplyTest, ReadsTheFaultOfTheBody)
{
    auto reply = SoapReply::parse(envelope(
        "S", "<S:Body><S:Fault><faultcode>S:Server</faultcode><faultstring>ERROR (302): Entry does not exist</faultstring>"
             "<faultactor>ARSystem</faultactor><detail/></S:Fault></S:Body>"));
    ASSERT_TRUE(reply);
    auto fault = reply->fault();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->faultactor, "ARSystem");
    // The description joins code and text with a blank and ends with a line break; the actor is
    // not part of it.
    EXPECT_EQ(fault->description(), "S:Server ERROR (302): Entry does not exist\n");

    // A fault deeper in the Body is found as well; one outside the Body is not a SOAP fault.
    auto nested = SoapReply::parse(envelope(
        "S", "<S:Body><r><x><Fault><faultstring>inner</faultstring></Fault></x></r><Fault><faultstring>outer</faultstring></Fault></S:Body>"));
    ASSERT_TRUE(nested && nested->fault());
    // The inner fault comes first in the text but lies three levels below the Body, while the
    // outer one is its direct child. A search in document order would return "inner".
    EXPECT_EQ(nested->fault()->faultstring, "outer") << "a level's children before the next level";
    auto outside = SoapReply::parse(envelope("S", "<S:Header><Fault/></S:Header><S:Body><r/></S:Body>"));
    ASSERT_TRUE(outside);
    // The Body is present here, so the empty answer comes from where the Fault stands and not from
    // a missing Body.
    EXPECT_FALSE(outside->fault());
}
