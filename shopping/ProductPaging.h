#pragma once
// The paging state of a product list read page by page: the page shown last, whether another
// follows and whether a further page is being asked. A plain value owned by its screen; main thread.

#include "shopping/DutyFreeRecords.h"

#include <optional>

class ProductPaging {
public:
    long currentPage() const { return m_currentPage; }
    bool moreItemsAvailable() const { return m_moreItemsAvailable; }
    // A further page is on its way: a scroll to the end asks nothing more until it has ended.
    bool startPagination() const { return m_startPagination; }

    // The page to ask when the list reaches its end, now marked as on its way; nullopt when none
    // is due (paging ended, or a page is already on its way).
    std::optional<long> askNextPage();
    // Takes the numbers of a page that answered. An empty or unreadable page ends the paging.
    void readPage(const DutyFreeRecords::ResultPage& page);
    // The further page has ended (answered, failed or malformed): a later scroll may ask again.
    void pageEnded() { m_startPagination = false; }
    // Back to the first page with nothing more known, as for a new list.
    void reset() { *this = ProductPaging(); }

private:
    long m_currentPage = 0;
    bool m_moreItemsAvailable = false;
    bool m_startPagination = false;
};
