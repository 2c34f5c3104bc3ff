#pragma once
// An airport message: title and text, when it was published and the span in which it holds, and
// whether the traveller has seen it. A record of the main store: used only on the thread of its
// context.

#include "platform/foundation/Date.h"
#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>

class Notification : public store::Object {
public:
    std::optional<foundation::Date> publish() const { return value("publish").date(); }
    // No start: in force since ever; no end: in force for good.
    std::optional<foundation::Date> start() const { return value("start").date(); }
    std::optional<foundation::Date> end() const { return value("end").date(); }
    // As the feed sent them: XML indentation and line breaks around the text included.
    std::string title() const { return value("title").stringValue(); }
    std::string message() const { return value("message").stringValue(); }
    // As the screens show them: without the white space and line breaks at either end.
    std::string shownTitle() const;
    std::string shownMessage() const;
    // False also when never marked.
    bool watched() const { return value("watched").boolValue(); }

    // In force at `now`: started before it (or no start) and ending after it (or no end).
    bool isActualAt(foundation::Date now) const;
    // Not yet started or already ended at `now`; a message starting or ending exactly then is neither.
    bool isOutsideSpanAt(foundation::Date now) const;
};
using NotificationRef = std::shared_ptr<Notification>;
