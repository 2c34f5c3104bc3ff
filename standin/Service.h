#pragma once
// One outside service of the stand-in (the flight feed, the name lists...). A service registers
// its paths on the Server in its constructor; its shaping setters may be called from any thread
// while the server runs, so each service guards its own state.

namespace standin {

class Service {
public:
    virtual ~Service() = default;
    // Back to the replies of a fresh server (tests and the control path call it between cases).
    virtual void reset() {}
};

} // namespace standin
