/*
 * Edits and reads a section's rows by position, testing each index with hasRow against the current
 * size before it touches the vector.
 */
#include "map/Map_SectionDescriptionObject.h"

Map_SectionDescriptionObject::Map_SectionDescriptionObject(std::string titleString, std::vector<Row> rowsArray)
    : sectionTitle(std::move(titleString))
    , sectionRows(std::move(rowsArray))
{
}

int Map_SectionDescriptionObject::rowsCount() const
{
    return static_cast<int>(sectionRows.size());
}

Map_SectionDescriptionObject::Row Map_SectionDescriptionObject::objectAtIndex(int index) const
{
    return hasRow(index) ? sectionRows[index] : nullptr;
}

void Map_SectionDescriptionObject::setObject(Row object, int atIndex)
{
    // A null object is stored as given here, whereas addObject ignores one.
    if (hasRow(atIndex))
        sectionRows[atIndex] = std::move(object);
}

void Map_SectionDescriptionObject::removeObjectAtIndex(int index)
{
    if (hasRow(index))
        sectionRows.erase(sectionRows.begin() + index);
}

void Map_SectionDescriptionObject::addObject(Row object, int atIndex)
{
    if (!object)
        return;
    // With rows [a, b], adding x at 1 gives [a, x, b]; at 2, or at -1, it gives [a, b, x].
    if (hasRow(atIndex))
        sectionRows.insert(sectionRows.begin() + atIndex, std::move(object));
    else
        sectionRows.push_back(std::move(object));
}
