// The parking replies as the operator's server lays them out, every value between line breaks:
// each shape must give the prices the tidy reply gives, on the phone's ten car parks and the
// tablet's nine.

#include "core/StorageManager.h"
#include "tests/support/ReplyShapes.h"
#include "tests/support/TempAppDir.h"
#include "transport/ParkingCalculator.h"
#include "transport/ParkingZoneTable.h"
#include "transport/SoapRequest.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

std::string envelope(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>" +
           body + "</soapenv:Body></soapenv:Envelope>";
}

// House 1110 and 45.50 should come out as zone 10 and "45,-". The elements carry a namespace
// prefix, while the calculator looks its fields up by the bare name, so reading the reply has to
// drop it.
const std::string CalculatorReply = envelope(
    "<ns0:ServiceResponse xmlns:ns0=\"urn:OB:KA:Kalkulator\"><ns0:Facility_No>0007001</ns0:Facility_No>"
    "<ns0:P-Hus_No>1110</ns0:P-Hus_No><ns0:SumPris>45.50</ns0:SumPris><ns0:Valuta>NOK</ns0:Valuta>"
    "</ns0:ServiceResponse>");

// Two areas whose numbers start with the same digit, each followed by a name: P1 must fill zone 1
// and P10 zone 10, without one being taken for the other.
const std::string PriceListReply = envelope(
    "<ns0:GetListResponse xmlns:ns0=\"urn:OB:PL:PriceList\">"
    "<ns0:getListValues><ns0:Omraade>P1 Ekspress</ns0:Omraade><ns0:En_time>45</ns0:En_time>"
    "<ns0:Per_dogn>260</ns0:Per_dogn><ns0:En_uke>1450</ns0:En_uke><ns0:To_uker>2700</ns0:To_uker>"
    "<ns0:Tre_uker>3900</ns0:Tre_uker></ns0:getListValues>"
    "<ns0:getListValues><ns0:Omraade>P10 Parkeringshus</ns0:Omraade><ns0:En_time>40</ns0:En_time>"
    "<ns0:Per_dogn>210</ns0:Per_dogn><ns0:En_uke>1150</ns0:En_uke><ns0:To_uker>2100</ns0:To_uker>"
    "<ns0:Tre_uker>3000</ns0:Tre_uker></ns0:getListValues></ns0:GetListResponse>");

const std::string FaultReply = envelope(
    "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>ERROR (9093): Service busy</faultstring>"
    "<detail>try again</detail></soapenv:Fault>");

// A fault or any other result becomes an empty list, so a reply that cannot be read shows up as a
// failed price comparison instead of an exception from the variant.
std::vector<ProxyRow> rowsOf(const std::string& body)
{
    auto result = SoapRequest::readReply(body, 200);
    auto* rows = std::get_if<std::vector<ProxyRow>>(&result);
    return rows ? *rows : std::vector<ProxyRow>{};
}

class ParkingReplyShapesTest : public ::testing::Test {
protected:
    testsupport::TempAppDir dir;

    // The store is shared across tests, so prices kept by an earlier one are removed first; the
    // temporary directory already exists by then, being a member.
    void SetUp() override { StorageManager::sharedStorageManager().clearParkingZonesiPhone(); }
};

TEST_F(ParkingReplyShapesTest, IndentedRepliesGiveTheTidyPricesAndFault)
{
    const std::string_view tabletCarParks[] = {"1100", "1101", "1102", "1103", "1104",
                                               "1105", "1106", "1107", "1110"};
    // The tidy reply goes first as the baseline: if it fails too, the expectation or the reader is
    // wrong, not the handling of line breaks.
    std::vector<testsupport::ReplyShape> shapes{{"tidy", {"", ""}}};
    shapes.insert(shapes.end(), std::begin(testsupport::IndentedShapes), std::end(testsupport::IndentedShapes));
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Holds the current shape by reference, so it is only good within this turn of the loop.
        const auto reply = [&](const std::string& tidy) { return testsupport::shaped(tidy, shape); };

        const ParkingCalculator::Price garage{10, "45,-"};
        ParkingCalculator phone;
        EXPECT_EQ(phone.applyReply(rowsOf(reply(CalculatorReply))), garage);
        EXPECT_EQ(phone.price(10), "45,-");
        ParkingCalculator tablet(tabletCarParks);
        // House 1110 is on the tablet's shorter list as well, so both devices must agree.
        EXPECT_EQ(tablet.applyReply(rowsOf(reply(CalculatorReply))), garage);

        ParkingZoneTable table;
        // The number of zones filled, one for each area in the reply.
        EXPECT_EQ(table.applyPriceList(rowsOf(reply(PriceListReply))), 2u);
        EXPECT_EQ(table.zone(1).mPerHour, "45,-");
        EXPECT_EQ(table.zone(1).mPerThreeWeek, "3900,-");
        EXPECT_EQ(table.zone(10).mPerDay, "210,-");
        // P0 is not in the list, so its dash must survive.
        EXPECT_EQ(table.zone(0).mPerHour, "-");

        auto fault = SoapRequest::readReply(reply(FaultReply), 500);
        // Stops the test here if the reply was not read as a fault, since std::get on the next
        // line would throw.
        ASSERT_TRUE(std::holds_alternative<services::SoapFault>(fault));
        // The line break before the detail is the description's own separator; those laid around
        // the values by the shape must be gone.
        EXPECT_EQ(std::get<services::SoapFault>(fault).description(), "soapenv:Server ERROR (9093): Service busy\ntry again");
    }
}

} // namespace
