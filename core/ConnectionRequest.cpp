/*
 * Runs one URL load and turns its connection callbacks into a single report to the subclass.
 * startLoading resets the state, the data callback fills receivedData, and both ending callbacks
 * go through endLoading before they report. A refused status does not by itself end the load: the
 * body is still gathered and handed over with statusOk false.
 */
#include "core/ConnectionRequest.h"

#include "platform/foundation/KeepAlive.h"

#include <utility>

ConnectionRequest::~ConnectionRequest()
{
    // A held request is never freed while it loads, so only the owner's load can be left here.
    if (connection)
        connection->cancel();
}

void ConnectionRequest::startLoading(foundation::URLRequest request, Hold hold)
{
    receivedData.clear();
    statusOk = true;
    loading = true;
    heldWhileLoading = hold == Hold::WhileLoading;
    if (heldWhileLoading)
        foundation::KeepAlive::hold(this, shared_from_this());
    connection = foundation::URLConnection::connectionWithRequest(std::move(request), this);
}

void ConnectionRequest::stopLoading()
{
    // Keeps a request that only its load held alive through the clear below; it can be freed once
    // this function returns.
    std::shared_ptr<void> hold = loading ? endLoading() : nullptr;
    receivedData.clear();
}

std::shared_ptr<void> ConnectionRequest::endLoading()
{
    if (connection)
        connection->cancel();
    connection.reset();
    loading = false;
    // The flag is cleared as it is read, so a second call cannot release the hold twice.
    if (!std::exchange(heldWhileLoading, false))
        return nullptr;
    return foundation::KeepAlive::release(this);
}

void ConnectionRequest::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    receivedData.clear();
    statusOk = response.statusCode() == 200;
    if (!statusOk)
        statusRefused(response.statusCode());
}

void ConnectionRequest::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    receivedData.insert(receivedData.end(), data.begin(), data.end());
}

void ConnectionRequest::didFinishLoading(foundation::URLConnection&)
{
    auto self = shared_from_this(); // the subclass's report may let go of the request
    // Ending before the report lets loadFinished see isLoading() false.
    endLoading();
    foundation::Bytes body = std::move(receivedData);
    receivedData.clear();
    loadFinished(std::move(body), statusOk);
}

void ConnectionRequest::didFailWithError(foundation::URLConnection&, const foundation::Error& error)
{
    auto self = shared_from_this();
    endLoading();
    receivedData.clear();
    loadFailed(error);
}
