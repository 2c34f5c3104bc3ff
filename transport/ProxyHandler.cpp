/*
 * Sorts a request's outcome by its variant alternative and passes it to the delegate. The three
 * result operations run reportedFailure first, which routes an error or a fault through the
 * virtual onerror or onfault. With no delegate set, the outcome is dropped.
 */
#include "transport/ProxyHandler.h"

ProxyHandler::ProxyHandler(ProxyDelegate* delegate)
    : m_delegate(delegate)
{
}

bool ProxyHandler::reportedFailure(const SoapResult& result)
{
    if (const auto* error = std::get_if<foundation::Error>(&result)) {
        onerror(*error);
        return true;
    }
    if (const auto* fault = std::get_if<services::SoapFault>(&result)) {
        onfault(*fault);
        return true;
    }
    return false;
}

void ProxyHandler::authorized(const SoapResult& result)
{
    if (reportedFailure(result))
        return;
    // Only the rows alternative is left here, so std::get finds it.
    if (m_delegate)
        m_delegate->authorizedWithData(std::get<std::vector<ProxyRow>>(result));
}

void ProxyHandler::pinged(const SoapResult& result)
{
    // Rows from a successful ping are dropped; only a failure is heard.
    reportedFailure(result);
}

void ProxyHandler::disconnected(const SoapResult& result)
{
    if (!reportedFailure(result) && m_delegate)
        m_delegate->disconnected();
}

void ProxyHandler::onerror(const foundation::Error& error)
{
    if (m_delegate)
        m_delegate->failedWithReason(error.localizedDescription);
}

void ProxyHandler::onfault(const services::SoapFault& fault)
{
    if (m_delegate)
        m_delegate->failedWithReason(fault.description());
}
