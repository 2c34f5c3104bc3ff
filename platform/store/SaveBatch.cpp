#include "platform/store/SaveBatch.h"

namespace store {

bool SaveBatch::add(std::size_t records)
{
    m_count += records;
    if (m_count < m_size)
        return false;
    m_count = 0;
    return true;
}

} // namespace store
