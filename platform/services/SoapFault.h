#pragma once
// A SOAP 1.1 fault as a reply carries it: code, string, actor and detail as texts.
// A plain value; any thread.

#include <string>

namespace services {

struct SoapFault {
    std::string faultcode;
    std::string faultstring;
    std::string faultactor;
    std::string detail;

    // The code, a blank, the string, a line break and the detail.
    std::string description() const { return faultcode + " " + faultstring + "\n" + detail; }
};

} // namespace services
