/*
 * Answers a table's questions about sections and rows from one vector of section objects, which
 * subclasses fill in their loads. Index operations go through the private section(), which checks
 * the section number, and leave the row number to the section object. Edits change the vector in
 * place and call none of the load blocks. Observers and delayed calls are kept beside the data and
 * released on destruction.
 */
#include "map/Map_BaseDataSource.h"

#include "platform/foundation/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <numeric>
#include <typeinfo>

Map_BaseDataSource::Map_BaseDataSource()
    : Map_BaseDataSource(-1.0, false)
{
}

Map_BaseDataSource::Map_BaseDataSource(double minRemoteUpdateInterval, bool pagedLoad)
    : mMinRemoteUpdateInterval(minRemoteUpdateInterval < 0 ? -1.0 : minRemoteUpdateInterval)
    , mPagedLoad(pagedLoad)
{
    startObserving();
}

Map_BaseDataSource::~Map_BaseDataSource()
{
    stopObserving();
}

void Map_BaseDataSource::stopObserving()
{
    // Null entries are tolerated. Both lists end up empty, so a subclass may call this early and
    // the destructor's call then finds nothing to do.
    for (auto& call : mDelayedCalls)
        if (call)
            call->invalidate();
    mDelayedCalls.clear();
    mObservers.clear();
}

Map_SectionDescriptionObjectRef Map_BaseDataSource::section(int section) const
{
    // The lower bound matters as much as the upper one: the index is a signed int, and a negative
    // one would be turned into a huge vector position.
    if (section < 0 || section >= sectionsCount())
        return nullptr;
    return mArrayOfSectionDescriptions[section];
}

int Map_BaseDataSource::sectionsCount() const
{
    return static_cast<int>(mArrayOfSectionDescriptions.size());
}

int Map_BaseDataSource::rowsInSection(int section) const
{
    auto found = this->section(section);
    return found ? found->rowsCount() : 0;
}

int Map_BaseDataSource::dataCount() const
{
    // Sections of 3, 0 and 5 rows give 8. Each entry is dereferenced unchecked, so subclasses must
    // not store a null section.
    return std::accumulate(mArrayOfSectionDescriptions.begin(), mArrayOfSectionDescriptions.end(), 0,
                           [](int sum, const Map_SectionDescriptionObjectRef& section) { return sum + section->rowsCount(); });
}

std::optional<std::string> Map_BaseDataSource::titleForSection(int section) const
{
    auto found = this->section(section);
    // A section without a title gives an empty text; nullopt means that there is no such section.
    return found ? std::optional<std::string>(found->sectionTitle) : std::nullopt;
}

Map_BaseDataSource::Row Map_BaseDataSource::objectForIndexPath(ui::IndexPath indexPath) const
{
    return objectForIndex(indexPath.row, indexPath.section);
}

Map_BaseDataSource::Row Map_BaseDataSource::objectForIndex(int row, int inSection) const
{
    auto found = section(inSection);
    return found ? found->objectAtIndex(row) : nullptr;
}

void Map_BaseDataSource::removeObjectAtIndexPath(ui::IndexPath indexPath)
{
    auto found = section(indexPath.section);
    // Without the row check, a bad row number aimed at an already empty section would remove
    // nothing and still erase the section below.
    if (!found || !found->objectAtIndex(indexPath.row))
        return;
    found->removeObjectAtIndex(indexPath.row);
    // Erasing moves later sections down by one: when section 0 loses its last row, the former
    // section 1 becomes section 0. Index paths kept from before no longer fit.
    if (found->rowsCount() == 0)
        mArrayOfSectionDescriptions.erase(mArrayOfSectionDescriptions.begin() + indexPath.section);
}

void Map_BaseDataSource::addObject(Row object, ui::IndexPath atIndexPath)
{
    // No section is created here: an object for a missing section is dropped.
    if (auto found = section(atIndexPath.section))
        found->addObject(std::move(object), atIndexPath.row);
}

void Map_BaseDataSource::setObject(Row object, ui::IndexPath atIndexPath)
{
    if (auto found = section(atIndexPath.section))
        found->setObject(std::move(object), atIndexPath.row);
}

void Map_BaseDataSource::logNeedsOverriding(std::string_view operation) const
{
    // The class is polymorphic, so typeid on the object names the actual subclass, in the mangled
    // form of the C++ ABI.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copied before the buffer is freed. When demangling fails the mangled name is logged instead,
    // and freeing the null pointer does nothing.
    std::string className = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    foundation::logLine(std::string(operation) + " needs overriding, class = " + className);
}

void Map_BaseDataSource::loadDataForceRemoteUpdate(bool, UpdateBlock, CompletionBlock)
{
    logNeedsOverriding("loadDataForceRemoteUpdate:withUpdateBlock:completion:");
}

void Map_BaseDataSource::loadDataPage(unsigned, bool, UpdateBlock, CompletionBlock)
{
    logNeedsOverriding("loadDataPage:forceRemoteUpdate:withUpdateBlock:completion:");
}

void Map_BaseDataSource::loadNextDataPageForceRemoteUpdate(bool, UpdateBlock, CompletionBlock)
{
    logNeedsOverriding("loadNextDataPageForceRemoteUpdate:withUpdateBlock:completion:");
}

void Map_BaseDataSource::loadPreviousDataPageForceRemoteUpdate(bool, UpdateBlock, CompletionBlock)
{
    logNeedsOverriding("loadPreviousDataPageForceRemoteUpdate:withUpdateBlock:completion:");
}
