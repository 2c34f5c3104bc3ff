/*
 * Owns an operation queue and passes added operations to it. The shared accessor returns the
 * default subclass's instance, so callers need only the base type.
 */
#include "core/RequestOperationsManager.h"

#include "core/DefaultRequestOperationsManager.h"

#include <cstdio>

// The manager's address in the name tells the queues of several living managers apart.
static std::string queueName(const void* manager)
{
    char name[128];
    std::snprintf(name, sizeof name, "com.tulo.requestOperationsManager.operationsQueue, Request Manager pointer = %p", manager);
    return name;
}

RequestOperationsManager::RequestOperationsManager()
    : RequestOperationsManager(foundation::OperationQueue::DefaultWidth)
{
}

RequestOperationsManager::RequestOperationsManager(int maxConcurrentOperationCount)
    : mOperationsQueue(queueName(this), maxConcurrentOperationCount)
{
}

void RequestOperationsManager::addOperation(foundation::OperationRef operation)
{
    mOperationsQueue.addOperation(std::move(operation));
}

RequestOperationsManager& RequestOperationsManager::sharedRequestOperationsManager()
{
    return DefaultRequestOperationsManager::sharedDefaultRequestOperationsManager();
}
