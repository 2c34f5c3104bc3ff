#pragma once
// Owns one named operation queue on which HTTP operations run. Subclasses with one process-wide
// instance each: DataParserRequestsQueue (feeds), DefaultRequestOperationsManager, ImageLoader and
// NotificationManager. addOperation() may be called from any thread.

#include "platform/foundation/OperationQueue.h"

class RequestOperationsManager {
public:
    RequestOperationsManager();
    explicit RequestOperationsManager(int maxConcurrentOperationCount);
    virtual ~RequestOperationsManager() = default;

    void addOperation(foundation::OperationRef operation);
    foundation::OperationQueue& operationsQueue() { return mOperationsQueue; }

    // The process-wide default manager.
    static RequestOperationsManager& sharedRequestOperationsManager();

private:
    foundation::OperationQueue mOperationsQueue;
};
