// A parking price service's reply as the client reads it: any body with any status gives exactly
// one outcome (rows, a fault or a failure with a reason); a success status never turns a body
// without a SOAP Body into rows; rows never hold an empty row or an unnamed field; and a fault's
// reason always starts with its code.

#include "fuzz/FuzzSupport.h"

#include "platform/services/SoapReply.h"
#include "transport/SoapRequest.h"

namespace {

void check(std::string_view body, long status)
{
    const SoapResult result = SoapRequest::readReply(body, status);
    if (const auto* rows = std::get_if<std::vector<ProxyRow>>(&result)) {
        if (status < 200 || status >= 300)
            FuzzSupport::fail("rows from a reply whose status is not a success");
        if (!services::SoapReply::parse(body) || !services::SoapReply::parse(body)->body())
            FuzzSupport::fail("rows from a reply without a SOAP Body");
        for (const ProxyRow& row : *rows) {
            if (row.empty())
                FuzzSupport::fail("an empty row");
            for (const auto& [field, text] : row) {
                if (field.empty())
                    FuzzSupport::fail("a field without a name");
            }
        }
    } else if (const auto* error = std::get_if<foundation::Error>(&result)) {
        if (error->localizedDescription.empty())
            FuzzSupport::fail("a failure without a reason");
    } else {
        const auto& fault = std::get<services::SoapFault>(result);
        if (!fault.description().starts_with(fault.faultcode + " " + fault.faultstring + "\n"))
            FuzzSupport::fail("a fault's reason does not start with its code and string");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body = FuzzSupport::text(data, size);
    check(body, 200);
    check(body, 500);
    return 0;
}
