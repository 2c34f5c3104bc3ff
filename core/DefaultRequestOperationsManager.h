#pragma once
// The process-wide request queue of the platform's default width. Made on first use (thread-safe),
// never freed.

#include "core/RequestOperationsManager.h"

class DefaultRequestOperationsManager : public RequestOperationsManager {
public:
    static DefaultRequestOperationsManager& sharedDefaultRequestOperationsManager();

private:
    DefaultRequestOperationsManager() = default;
};
