#pragma once
// Hands the outcome of a parking price request to the screen's ProxyDelegate: rows go to
// authorizedWithData, an error or SOAP fault to failedWithReason. Main thread only; owned by its
// ProxyService (and by the requests still running), the delegate is not owned: the service clears
// it when it ends, so later replies reach nobody.

#include "platform/foundation/Error.h"
#include "platform/services/SoapFault.h"
#include "transport/ProxyDelegate.h"

#include <variant>
#include <vector>

// What a request produced: a failure, a SOAP fault, or the reply's rows.
using SoapResult = std::variant<foundation::Error, services::SoapFault, std::vector<ProxyRow>>;

class ProxyHandler {
public:
    explicit ProxyHandler(ProxyDelegate* delegate);
    virtual ~ProxyHandler() = default;

    ProxyDelegate* delegate() const { return m_delegate; }
    void setDelegate(ProxyDelegate* delegate) { m_delegate = delegate; }

    // Result operations a SoapRequest names as its action.
    void authorized(const SoapResult& result);
    void pinged(const SoapResult& result);
    void disconnected(const SoapResult& result);

    // Used by a request that names no action.
    virtual void onerror(const foundation::Error& error);
    virtual void onfault(const services::SoapFault& fault);

private:
    // True when the result was a failure, which then went to failedWithReason.
    bool reportedFailure(const SoapResult& result);

    ProxyDelegate* m_delegate = nullptr;
};

// A handler operation that receives a request's outcome.
using SoapAction = void (ProxyHandler::*)(const SoapResult&);
