#pragma once
// The one thread that drives every asynchronous URL transfer of the process (libcurl's multi
// interface), so that no transfer blocks the main thread and idle connections cost no thread.
// add() and wakeUp() may be called from any thread; jobs run and complete on the transfer thread.

#include <curl/curl.h>

#include <memory>

namespace foundation {

class URLTransferThread {
public:
    class Job {
    public:
        virtual ~Job() = default;
        virtual CURL* handle() = 0;
        // Checked on every turn of the thread; a cancelled job is dropped without completing.
        virtual bool isCancelled() const = 0;
        virtual void didComplete(CURLcode code) = 0;
    };

    static URLTransferThread& shared();

    void add(std::unique_ptr<Job> job);
    // A job was cancelled: let the thread drop it now rather than at its next turn.
    void wakeUp();

    struct State;
private:
    URLTransferThread();
    std::shared_ptr<State> m_state;
};

} // namespace foundation
