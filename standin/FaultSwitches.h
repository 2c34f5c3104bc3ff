#pragma once
// Failures the stand-in can be told to show, per path or below a path prefix: an error page, a
// slow reply, a broken or cut-off body, a refused login, a dropped connection, a status-200 JSON
// error object, or a picture whose header claims 20,000 × 20,000 pixels. Thread-safe: tests and
// the control path set them while the server's threads read them.

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace standin {

struct Fault {
    bool serverError = false;   // status 500 with an XML error body
    int delayMs = 0;            // wait this long before answering
    bool malformedBody = false; // the normal status with a body that is not XML
    bool truncatedBody = false; // the body cut off half-way (the reply itself is complete)
    bool refusedLogin = false;  // 401 whatever the credential
    bool offline = false;       // the connection is dropped without a complete reply
    bool errorObject = false;   // status 200 with a JSON body {"error": {"code", "message"}}
    bool oversizePicture = false; // status 200 with a small PNG whose header claims OversizePictureSide²

    static constexpr int OversizePictureSide = 20000;

    bool any() const
    {
        return serverError || delayMs > 0 || malformedBody || truncatedBody || refusedLogin || offline || errorObject
            || oversizePicture;
    }
};

class FaultSwitches {
public:
    // Switches set under this path apply to every path.
    static constexpr std::string_view EveryPath = "*";

    // `path` is the request path without query ("/feed/XmlFeed.asp"), or a prefix ending in "*"
    // ("/qxagis/rest/services/Poi/POI_Departure/MapServer*": the service and every path below it).
    // A fault without any switch on clears the path.
    void set(std::string path, Fault fault);
    void clear(std::string_view path);
    void clearAll();

    // The path's own switches together with those of every prefix it starts with.
    Fault forPath(std::string_view path) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Fault, std::less<>> m_faults;
};

} // namespace standin
