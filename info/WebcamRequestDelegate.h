#pragma once
// Told about each webcam picture a WebcamRequest fetches, or that none could be had. Main thread
// only; the request does not own its delegate.

#include "platform/foundation/Value.h"

#include <string>

class WebcamRequest;

class WebcamRequestDelegate {
public:
    virtual ~WebcamRequestDelegate() = default;
    // A picture arrived: its bytes (a decodable picture) and the local "HH:mm" of its arrival.
    virtual void webcamRequest(WebcamRequest* request, const foundation::Bytes& updateImageData,
                               const std::string& forTimeString) = 0;
    // No picture this time. `request` is nullptr when the caller found the network missing itself.
    virtual void webcamFailed(WebcamRequest* request) = 0;
};
