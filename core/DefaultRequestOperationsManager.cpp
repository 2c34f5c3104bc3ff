#include "core/DefaultRequestOperationsManager.h"

DefaultRequestOperationsManager& DefaultRequestOperationsManager::sharedDefaultRequestOperationsManager()
{
    // Never freed: operations may still be running when the process ends.
    static auto* instance = new DefaultRequestOperationsManager();
    return *instance;
}
