#pragma once
// One section of a sectioned list: a title (never absent: empty when none) and its rows. The index
// operations do nothing, or give nullptr, outside the rows. Used on one thread (the main thread).

#include "map/MapSearchDataContainer.h"

#include <memory>
#include <string>
#include <vector>

class Map_SectionDescriptionObject {
public:
    using Row = std::shared_ptr<MapSearchDataContainer>;

    Map_SectionDescriptionObject() = default;
    // initWithTitleString: the rows are copied.
    Map_SectionDescriptionObject(std::string titleString, std::vector<Row> rowsArray);
    virtual ~Map_SectionDescriptionObject() = default;

    std::string sectionTitle;
    std::vector<Row> sectionRows;

    int rowsCount() const;
    Row objectAtIndex(int index) const;
    // Replaces an existing row.
    void setObject(Row object, int atIndex);
    void removeObjectAtIndex(int index);
    // Inserts before an existing row, else appends; a null row is ignored.
    void addObject(Row object, int atIndex);
    // The subscript read (objectAtIndexedSubscript); the subscript write is setObject.
    Row operator[](int index) const { return objectAtIndex(index); }

protected:
    bool hasRow(int index) const { return index >= 0 && index < rowsCount(); }
};
using Map_SectionDescriptionObjectRef = std::shared_ptr<Map_SectionDescriptionObject>;
