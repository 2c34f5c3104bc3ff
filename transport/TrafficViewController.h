#pragma once
// The phone screen of train or bus trips to and from the airport; its trips come in a later
// version, so it shows its title and a way back. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"

#include <string>

class TrafficViewController : public PendingScreen {
public:
    // `type` is "train" or "bus"; the title follows it.
    TrafficViewController(std::string nibName, std::string type);

    const std::string& type() const { return mType; }

private:
    std::string mType;
};
