#pragma once
// The signs a trip row's buttons wear on phone and tablet when the bundle has no picture for them.
// Main thread only (drawn pictures).

#include "platform/ui/Image.h"

#include <memory>

class TripSigns {
public:
    TripSigns() = delete;

    // Two arrows passing each other, for a trip with a change.
    static std::shared_ptr<ui::Image> transfer();
    // An exclamation mark in an amber ring, for a trip with notices.
    static std::shared_ptr<ui::Image> alert();
};
