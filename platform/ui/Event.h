#pragma once
// A touch event: the instant and every touch taking part. Main thread only.

#include "platform/ui/Responder.h"

namespace ui {

class Event {
public:
    Event(double timestamp, TouchSet touches) : m_timestamp(timestamp), m_touches(std::move(touches)) {}

    double timestamp() const { return m_timestamp; }
    const TouchSet& allTouches() const { return m_touches; }

private:
    double m_timestamp;
    TouchSet m_touches;
};

} // namespace ui
