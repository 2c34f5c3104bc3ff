/*
 * Runs all asynchronous transfers on one detached thread around a libcurl multi handle. add()
 * queues a job under the mutex and wakes the poll. The loop then moves the job into a map keyed by
 * its easy handle, lets libcurl move the data, and hands each result to the job that owns the
 * handle. The map needs no lock because only the loop touches it.
 */
#include "platform/foundation/URLTransferThread.h"

#include "platform/foundation/URLTransfer.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

namespace {
// Longest sleep while jobs run, so isCancelled() is asked again within about a second even if
// nobody calls wakeUp().
constexpr int BusyWaitMs = 1000;
constexpr int IdleWaitMs = 3600 * 1000;
} // namespace

struct URLTransferThread::State {
    // Created with the State, before the thread starts, so add() and wakeUp() always find a multi
    // handle.
    CURLM* multi = [] {
        URLTransfer::initializeLibrary();
        return curl_multi_init();
    }();
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> incoming; // guarded by mutex
    std::map<CURL*, std::unique_ptr<Job>> running; // transfer thread only

    void run()
    {
        for (;;) {
            adoptIncoming();
            // Comes before curl_multi_perform, so a job cancelled while still queued is dropped
            // without sending anything.
            dropCancelled();
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            completeFinished();
            // Sleeps until a socket is ready, a libcurl timer is due, or wakeUp() is called (new or
            // cancelled work). With nothing running nothing else can come, so an idle program's
            // transfer thread does not wake every second.
            curl_multi_poll(multi, nullptr, 0, running.empty() ? IdleWaitMs : BusyWaitMs, nullptr);
        }
    }

    void adoptIncoming()
    {
        std::vector<std::unique_ptr<Job>> jobs;
        {
            std::lock_guard lock(mutex);
            // Swapping empties the queue in one short lock. The jobs are then handled unlocked, so
            // a didComplete() that calls add() does not deadlock.
            jobs.swap(incoming);
        }
        for (auto& job : jobs) {
            CURL* handle = job->handle();
            if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
                job->didComplete(CURLE_FAILED_INIT);
                continue;
            }
            running.emplace(handle, std::move(job));
        }
    }

    void dropCancelled()
    {
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->isCancelled()) {
                ++it;
                continue;
            }
            // Detach first: erasing destroys the job, and the handle must still exist when libcurl
            // lets go of it.
            curl_multi_remove_handle(multi, it->first);
            it = running.erase(it);
        }
    }

    void completeFinished()
    {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* handle = message->easy_handle;
            // Copied now because curl_multi_remove_handle invalidates the message.
            CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, handle);
            auto it = running.find(handle);
            if (it == running.end())
                continue;
            // Out of the map before it completes, so the callback runs on a job the loop no longer
            // tracks; the job is destroyed at the end of this pass.
            auto job = std::move(it->second);
            running.erase(it);
            job->didComplete(code);
        }
    }
};

URLTransferThread::URLTransferThread()
    : m_state(std::make_shared<State>())
{
    std::thread([state = m_state] { state->run(); }).detach();
}

URLTransferThread& URLTransferThread::shared()
{
    // Never freed: the thread serves the process until it ends.
    static auto* instance = new URLTransferThread();
    return *instance;
}

void URLTransferThread::add(std::unique_ptr<Job> job)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->incoming.push_back(std::move(job));
    }
    wakeUp();
}

void URLTransferThread::wakeUp()
{
    // libcurl remembers a wake-up sent while the thread is not polling and makes the next poll
    // return at once, so work added between two polls is not left waiting.
    curl_multi_wakeup(m_state->multi);
}

} // namespace foundation
