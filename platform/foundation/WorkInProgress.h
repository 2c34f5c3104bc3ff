#pragma once
// Counts of work under way that the main run loop cannot see in its own queue: URL transfers on
// other threads and operations waiting or running on the operation queues.
// RunLoop::busyWith() reads them to tell whether the app is idle. Any thread.

#include <optional>
#include <string>
#include <utility>

namespace foundation {

enum class WorkKind { URLTransfer, Operation };

class WorkInProgress {
public:
    WorkInProgress() = delete;

    // One piece of work, counted from construction until destruction (or release()).
    class Token {
    public:
        explicit Token(WorkKind kind);
        ~Token() { release(); }
        Token(Token&& other) noexcept : m_kind(std::exchange(other.m_kind, std::nullopt)) {}
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        void release();

    private:
        std::optional<WorkKind> m_kind;
    };

    static void begin(WorkKind kind, long pieces = 1);
    static void end(WorkKind kind, long pieces = 1);
    static long count(WorkKind kind);
    // What is under way, as "2 URL transfers in flight"; empty when nothing is.
    static std::string describe();
};

} // namespace foundation
