#pragma once
// The object model of the main store ("QXA.sqlite"): every entity the system keeps there, with
// its attributes, relationships, delete rules and the indexes its queries use. StorageManager
// adds the record classes (setFactory) and opens the store with it. Any thread.

#include "platform/store/Model.h"

class MainStoreModel {
public:
    static store::Model make();
};
