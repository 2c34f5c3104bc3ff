/*
 * Fetches a shop catalogue over the network and answers lookups by shop id from it. An attempt
 * goes onto the manager's queue as a DownloadOperation; there the reply is loaded, parse builds a
 * new table and publish swaps it in. Failures worth another try go to retryOrGiveUp, which waits
 * on the main run loop and enqueues again; final outcomes go to finish, which announces them on
 * the main queue. The work happens on a State that operations and closures hold by shared pointer,
 * so it can outlive the manager; once cancelled is set, they leave its owner and queue pointers
 * alone.
 */
#include "map/MapPOIDetailsManager.h"

#include "core/AirportService.h"
#include "core/FeedConfiguration.h"
#include "map/MapBundle.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLLoader.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <unordered_map>

namespace {

using Table = std::unordered_map<std::int64_t, MapPOIInfoRef>;
constexpr const char* LogMethod = "MapPOIDetailsManager::loadData";

// The view borrows the body's bytes without copying them, so the body must stay alive while the
// view is read.
std::string_view bodyText(const foundation::Bytes& body)
{
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

} // namespace

struct MapPOIDetailsManager::State : std::enable_shared_from_this<State> {
    State(Source source, MapPOIDetailsManager* owner, foundation::OperationQueue* queue)
        : source(std::move(source))
        , owner(owner)
        , queue(queue)
    {
    }

    // Constant after construction, so the worker and callers of catalogueURL read it without the
    // lock.
    const Source source;
    MapPOIDetailsManager* const owner;     // the notifications' sender; valid while not cancelled
    foundation::OperationQueue* const queue; // the owner's; used only while not cancelled

    // Guards the table pointer alone; the other shared fields are atomics or belong to the main
    // thread.
    mutable std::mutex mutex;
    // Starts as an empty table, not null, so a lookup before the first publish simply finds
    // nothing. A published table is const: it gets replaced, not edited.
    std::shared_ptr<const Table> table = std::make_shared<Table>();
    std::atomic<LoadState> loadState{LoadState::Loading};
    std::atomic<int> counter{0};
    std::atomic<bool> waitingToRetry{false};
    // Set by the manager's destructor and not cleared again.
    std::atomic<bool> cancelled{false};
    foundation::TimerRef retryTimer; // main thread only

    std::string catalogueURL() const
    {
        // An empty result tells attempt that there is nothing to ask, which it treats as a final
        // failure without retries.
        if (source.servicesHost.empty())
            return {};
        return source.servicesHost + CataloguePath + (source.language == "no" ? "no" : "en") + "/qxa";
    }

    void publish(Table fresh)
    {
        // The new table is complete before the lock is taken, so readers wait for a pointer
        // assignment at most.
        auto published = std::make_shared<const Table>(std::move(fresh));
        std::lock_guard lock(mutex);
        table = std::move(published);
    }

    bool parse(const foundation::Value& catalogue)
    {
        // Null when the catalogue has no such list. An empty table is then still published, and
        // false tells that apart from a list with no shops in it, which gives true.
        const auto* shops = catalogue["shoplist"]["shop"].array();
        Table fresh;
        if (shops) {
            for (const foundation::Value& shop : *shops) {
                auto info = std::make_shared<const MapPOIInfo>(shop, source.webSiteAddress);
                // A shop without an id could not be looked up, so it is left out.
                if (info->poiId)
                    fresh[*info->poiId] = std::move(info);
            }
        }
        publish(std::move(fresh));
        return shops != nullptr;
    }

    void enqueue();
    void attempt(const std::function<bool()>& isCancelled);
    void retryOrGiveUp(std::string_view why);
    void finish(LoadState outcome);
};

namespace {

// Holds the state by shared pointer, so an attempt still running keeps valid data under it.
class DownloadOperation : public foundation::Operation {
public:
    explicit DownloadOperation(std::shared_ptr<MapPOIDetailsManager::State> state)
        : m_state(std::move(state))
    {
    }

    void start() override;

private:
    std::shared_ptr<MapPOIDetailsManager::State> m_state;
};

} // namespace

void MapPOIDetailsManager::State::enqueue()
{
    if (!cancelled)
        queue->addOperation(std::make_shared<DownloadOperation>(shared_from_this()));
}

void DownloadOperation::start()
{
    // Either flag ends the attempt: the operation's own, set through the queue, or the state's,
    // set when the manager goes away.
    m_state->attempt([this] { return isCancelled() || m_state->cancelled.load(); });
}

void MapPOIDetailsManager::State::attempt(const std::function<bool()>& isCancelled)
{
    if (isCancelled())
        return;
    std::string url = catalogueURL();
    if (url.empty()) {
        foundation::logError(LogMethod, "no services host configured");
        return finish(LoadState::Failed);
    }
    foundation::URLRequest request(std::move(url), source.timeoutInterval);
    request.setCredential(source.credential);
    request.setMaximumResponseSize(foundation::URLRequest::DefaultMaximumResponseSize);
    foundation::URLLoadResult result = foundation::URLLoader::sendSynchronousRequest(request, isCancelled);
    // Checked again because the request blocks for a long time; a cancelled download must neither
    // publish a table nor start a retry.
    if (isCancelled())
        return;

    if (result.error) {
        auto code = foundation::URLErrorCode(result.error->code);
        if (code == foundation::URLErrorCode::Cancelled)
            return;
        // Asking again with the same login, or for the same oversize body, cannot go better.
        if (code == foundation::URLErrorCode::UserAuthenticationRequired ||
            code == foundation::URLErrorCode::ResponseTooLarge) {
            foundation::logError(LogMethod, result.error->localizedDescription);
            return finish(LoadState::Failed);
        }
        return retryOrGiveUp(result.error->localizedDescription);
    }
    // A reply without a response object counts as status 0, which falls outside 200 to 299 below
    // and is retried.
    long status = result.response ? result.response->statusCode() : 0;
    if (status == 401) {
        foundation::logError(LogMethod, "login refused");
        return finish(LoadState::Failed);
    }
    // Statuses such as 404 or 503 count as passing trouble and use up a retry, unlike the 401
    // above.
    if (status < 200 || status > 299)
        return retryOrGiveUp("status " + std::to_string(status));

    auto catalogue = foundation::JSONSerialization::JSONObjectWithData(bodyText(result.body),
                                                                       foundation::JSONSerialization::TopLevel::Object);
    // parse publishes the table before finish announces it, so whoever hears of Loaded finds the
    // shops in place.
    if (catalogue && parse(*catalogue))
        return finish(LoadState::Loaded);
    // Covers a body that did not parse as a JSON object, for which parse never ran; the lookups
    // then find an empty table.
    publish({});
    foundation::logError(LogMethod, "the reply is no shop catalogue");
    finish(LoadState::Failed);
}

void MapPOIDetailsManager::State::retryOrGiveUp(std::string_view why)
{
    // The counter holds the retries begun so far: 0 during the first attempt, which is logged as
    // attempt 1. With 30 in it the 31st attempt has failed, and the download gives up.
    int made = counter.load();
    foundation::logError(LogMethod, "attempt " + std::to_string(made + 1) + " failed: " + std::string(why));
    if (made >= MaximumRetries)
        return finish(LoadState::Failed);
    // The wait runs on the main run loop's clock; the next attempt goes back to the queue.
    foundation::dispatchMain([self = shared_from_this()] {
        // The manager may have been destroyed while this closure waited for its turn; a timer
        // scheduled now would have nobody left to invalidate it.
        if (self->cancelled)
            return;
        self->waitingToRetry = true;
        // Common mode: a drag in progress does not hold the download up.
        auto retry = [self](foundation::Timer&) {
            // The timer's closure holds the state and the state holds the timer; letting go of it
            // here breaks that circle.
            self->retryTimer.reset();
            self->waitingToRetry = false;
            if (self->cancelled)
                return;
            // Raised before the attempt is queued, so that the attempt reads its own number.
            ++self->counter;
            self->enqueue();
        };
        self->retryTimer = foundation::RunLoop::main().scheduleTimer(self->source.retryInterval, 0, std::move(retry),
                                                                     foundation::RunLoopMode::Common);
    });
}

void MapPOIDetailsManager::State::finish(LoadState outcome)
{
    // The destructor also runs on the main thread, so it cannot come between the check of
    // cancelled and the post, and the owner passed as sender is still alive.
    foundation::dispatchMain([self = shared_from_this(), outcome] {
        if (self->cancelled)
            return;
        // Set just before the notification, so observers read the outcome it reports. Until this
        // closure runs, loadState still says Loading although the new shops may already be found.
        self->loadState = outcome;
        foundation::NotificationCenter::defaultCenter().post(DidFinishLoadingNotification, self->owner);
    });
}

MapPOIDetailsManager::Source MapPOIDetailsManager::configuredSource()
{
    Source source;
    source.servicesHost = FeedConfiguration::servicesHost();
    source.language = MapBundle::sharedInstance().languageShortVaule();
    source.credential = AirportService::credential();
    source.webSiteAddress = MapPOIInfo::configuredWebSiteAddress();
    return source;
}

MapPOIDetailsManager& MapPOIDetailsManager::sharedInstance()
{
    // The language has concurrent first callers wait for this one initialisation. The manager is
    // never deleted, so its destructor does not run at exit.
    static MapPOIDetailsManager* shared = [] {
        auto* manager = new MapPOIDetailsManager(configuredSource());
        manager->initilize();
        return manager;
    }();
    return *shared;
}

MapPOIDetailsManager::MapPOIDetailsManager(Source source)
    : m_queue(std::make_unique<foundation::OperationQueue>("MapPOIDetailsManager", 1))
{
    // Made in the body because the state needs the queue's address, and m_queue is declared after
    // m_state.
    m_state = std::make_shared<State>(std::move(source), this, m_queue.get());
}

MapPOIDetailsManager::~MapPOIDetailsManager()
{
    // Comes first, so that closures already waiting on the main queue and a running attempt turn
    // back before the queue is gone.
    m_state->cancelled = true;
    // A pending retry's timer would otherwise keep the state alive until it fired.
    if (auto timer = std::exchange(m_state->retryTimer, nullptr))
        timer->invalidate();
    m_queue->cancelAllOperations();
    m_queue.reset(); // waits for a running attempt, which sees the cancel within a second
}

void MapPOIDetailsManager::initilize()
{
    m_state->publish({});
    // Reset before loadData, since the attempt may start at once and reads the counter if it
    // fails.
    m_state->counter = 0;
    loadData();
}

void MapPOIDetailsManager::loadData()
{
    // The counter stays as it is, so an extra call shares the retries that are left.
    m_state->enqueue();
}

bool MapPOIDetailsManager::parsingPOIDictionary(const foundation::Value& catalogue)
{
    // Runs on the caller's thread and replaces the table, but neither changes loadState nor posts
    // the notification.
    return m_state->parse(catalogue);
}

MapPOIInfoRef MapPOIDetailsManager::poiInfoForID(std::int64_t poiId) const
{
    std::shared_ptr<const Table> table;
    {
        std::lock_guard lock(m_state->mutex);
        // Copying the pointer keeps this table alive while it is searched without the lock, even
        // if a publish replaces it meanwhile.
        table = m_state->table;
    }
    auto found = table->find(poiId);
    return found == table->end() ? nullptr : found->second;
}

MapPOIDetailsManager::LoadState MapPOIDetailsManager::loadState() const
{
    return m_state->loadState;
}

int MapPOIDetailsManager::counter() const
{
    return m_state->counter;
}

bool MapPOIDetailsManager::isWaitingToRetry() const
{
    // Turns true only when the main queue has run retryOrGiveUp's closure, so it can still be
    // false just after a failure.
    return m_state->waitingToRetry;
}

std::string MapPOIDetailsManager::catalogueURL() const
{
    return m_state->catalogueURL();
}
