/*
 * Hands out the next page number once, then nothing until pageEnded or reset; readPage supplies
 * the number it counts from.
 */
#include "shopping/ProductPaging.h"

std::optional<long> ProductPaging::askNextPage()
{
    if (!m_moreItemsAvailable || m_startPagination)
        return std::nullopt;
    m_startPagination = true;
    return m_currentPage + 1;
}

void ProductPaging::readPage(const DutyFreeRecords::ResultPage& page)
{
    m_currentPage = long(page.currentPage);
    m_moreItemsAvailable = page.moreItemsAvailable;
}
