#pragma once
// A sectioned list for a table, with the bookkeeping of a source loaded page by page from a remote
// service; subclasses build the sections in their loads. Index operations outside the sections and
// rows give 0 or nullptr, or do nothing.
// Main thread only. Observers and delayed calls a subclass keeps in mObservers and mDelayedCalls
// end with the object (stopObserving).

#include "map/Map_SectionDescriptionObject.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/IndexPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Map_BaseDataSource {
public:
    using Row = Map_SectionDescriptionObject::Row;
    // Progress of a load (a page arrived).
    using UpdateBlock = std::function<void()>;
    // The end of a load: nullopt when it succeeded.
    using CompletionBlock = std::function<void(const std::optional<foundation::Error>& error)>;

    // No minimum interval (-1.0), not paged.
    Map_BaseDataSource();
    // A negative interval is kept as -1.0.
    explicit Map_BaseDataSource(double minRemoteUpdateInterval, bool pagedLoad = false);
    virtual ~Map_BaseDataSource();
    Map_BaseDataSource(const Map_BaseDataSource&) = delete;
    Map_BaseDataSource& operator=(const Map_BaseDataSource&) = delete;

    const std::vector<Map_SectionDescriptionObjectRef>& arrayOfSectionDescriptions() const { return mArrayOfSectionDescriptions; }

    int sectionsCount() const;
    int rowsInSection(int section) const;
    // The rows of all sections.
    int dataCount() const;
    std::optional<std::string> titleForSection(int section) const;
    Row objectForIndexPath(ui::IndexPath indexPath) const;
    Row objectForIndex(int row, int inSection) const;
    // A section left without rows goes too.
    void removeObjectAtIndexPath(ui::IndexPath indexPath);
    // Inserts before an existing row of an existing section, else appends to it.
    void addObject(Row object, ui::IndexPath atIndexPath);
    // Replaces an existing row only.
    void setObject(Row object, ui::IndexPath atIndexPath);

    // Loads for subclasses to override; here each only logs that it needs overriding.
    virtual void loadDataForceRemoteUpdate(bool forceRemoteUpdate, UpdateBlock updateBlock, CompletionBlock completion);
    virtual void loadDataPage(unsigned page, bool forceRemoteUpdate, UpdateBlock updateBlock, CompletionBlock completion);
    virtual void loadNextDataPageForceRemoteUpdate(bool forceRemoteUpdate, UpdateBlock updateBlock,
                                                   CompletionBlock completion);
    virtual void loadPreviousDataPageForceRemoteUpdate(bool forceRemoteUpdate, UpdateBlock updateBlock,
                                                       CompletionBlock completion);

    double minRemoteUpdateInterval() const { return mMinRemoteUpdateInterval; }
    bool isLoadPaged() const { return mPagedLoad; }
    unsigned currentPage = 0;
    bool loadedFromServer = false;
    std::optional<foundation::Date> lastRemoteUpdateDate;
    UpdateBlock progressBlock;
    CompletionBlock completionBlock;

protected:
    // Subclasses observe in their own constructors; the base starts nothing.
    void startObserving() {}
    // Ends the kept observers and delayed calls.
    void stopObserving();
    // Logs "<operation> needs overriding, class = <class>".
    void logNeedsOverriding(std::string_view operation) const;

    std::vector<Map_SectionDescriptionObjectRef> mArrayOfSectionDescriptions;
    std::vector<foundation::ObserverTokenRef> mObservers;
    std::vector<foundation::TimerRef> mDelayedCalls;

private:
    Map_SectionDescriptionObjectRef section(int section) const;

    double mMinRemoteUpdateInterval = -1.0;
    bool mPagedLoad = false;
};
