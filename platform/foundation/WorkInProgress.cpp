/*
 * Keeps one atomic counter per kind of work for the whole process. A token raises its counter when
 * made and lowers it once, when released, destroyed or assigned over; direct calls of begin() must
 * be paired with end(). describe() reads the counters one after another, so its text is no
 * snapshot of a single moment.
 */
#include "platform/foundation/WorkInProgress.h"

#include <array>
#include <atomic>

namespace foundation {

namespace {

// Must equal the number of WorkKind values, as the value itself is the index into the array.
constexpr std::size_t KindCount = 2;

std::array<std::atomic<long>, KindCount>& counts()
{
    static std::array<std::atomic<long>, KindCount> all{};
    return all;
}

std::atomic<long>& counter(WorkKind kind)
{
    return counts()[static_cast<std::size_t>(kind)];
}

std::string plural(long count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

WorkInProgress::Token::Token(WorkKind kind) : m_kind(kind)
{
    begin(kind);
}

WorkInProgress::Token& WorkInProgress::Token::operator=(Token&& other) noexcept
{
    if (this != &other) {
        release();
        m_kind = std::exchange(other.m_kind, std::nullopt);
    }
    return *this;
}

void WorkInProgress::Token::release()
{
    // The kind is cleared as it is read, so a second release, or destroying a moved-from token,
    // takes nothing off the count.
    if (m_kind)
        end(*std::exchange(m_kind, std::nullopt));
}

void WorkInProgress::begin(WorkKind kind, long pieces)
{
    counter(kind).fetch_add(pieces);
}

void WorkInProgress::end(WorkKind kind, long pieces)
{
    counter(kind).fetch_sub(pieces);
}

long WorkInProgress::count(WorkKind kind)
{
    return counter(kind).load();
}

std::string WorkInProgress::describe()
{
    std::string text;
    auto add = [&text](WorkKind kind, const char* one, const char* many) {
        if (long n = count(kind); n > 0)
            text += (text.empty() ? "" : ", ") + plural(n, one, many);
    };
    add(WorkKind::URLTransfer, "URL transfer in flight", "URL transfers in flight");
    add(WorkKind::Operation, "operation waiting or running", "operations waiting or running");
    return text;
}

} // namespace foundation
