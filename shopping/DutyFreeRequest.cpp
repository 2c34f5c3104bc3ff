/*
 * Builds service addresses, runs each as its own connection and turns the outcome into delegate
 * calls. A fetch method composes the address and passes it to sendRequest, which creates an
 * exchange and stores it in the list of running ones. The exchange collects the body and forwards
 * connection events to the request, which takes it off the list before telling the delegate. A
 * delegate may destroy the request from inside a call, so each handler either makes that call its
 * last step or checks that the object still exists.
 */
#include "shopping/DutyFreeRequest.h"

#include "core/AppSetup.h"
#include "core/PictureAddress.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/Utf8.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr const char* ResponseMethod = "-[DutyFreeRequest connection:didReceiveResponse:]";
constexpr const char* FailMethod = "-[DutyFreeRequest connection:didFailWithError:]";
constexpr const char* FinishMethod = "-[DutyFreeRequest connectionDidFinishLoading:]";

using Parameters = std::initializer_list<std::pair<const char*, std::string>>;

// "?k=v&k=v" with every value escaped as one component: a value can neither end its parameter
// nor start another ("x&store=5111" stays one value).
std::string queryString(Parameters parameters)
{
    std::string text;
    for (const auto& [key, value] : parameters) {
        text += text.empty() ? '?' : '&';
        text += key;
        text += '=';
        text += foundation::escapeQueryComponent(value);
    }
    return text;
}

std::string language()
{
    return foundation::localizedString("shops.prefix");
}

} // namespace

std::expected<foundation::Value, foundation::Error> DutyFreeRequest::parseReply(std::string_view body)
{
    using foundation::JSONSerialization;
    // The length is counted in characters, not bytes, and the same pass rejects malformed UTF-8
    // before the parser sees it.
    auto length = foundation::wellFormedUtf8CharacterCount(body);
    if (!length)
        return std::unexpected(foundation::Error{foundation::JSONErrorDomain, 1, "the reply is not UTF-8 text"});
    // Decided by length alone, before parsing: "[]" comes back as an empty dictionary, not as an
    // empty list, and so does any other two-character text.
    if (*length == 2)
        return foundation::Value(foundation::Dictionary{});
    return JSONSerialization::JSONObjectWithData(body, JSONSerialization::TopLevel::Container);
}

// One fetch: its connection, its reply so far and its status, apart from every other fetch.
class DutyFreeRequest::Exchange : public foundation::URLConnectionDelegate {
public:
    explicit Exchange(DutyFreeRequest& owner) : m_owner(owner) {}

    // Owned here, so the connection ends with its exchange; erasing an exchange is how a fetch is
    // stopped.
    std::unique_ptr<foundation::URLConnection> theConnection;
    foundation::Bytes receivedData;
    bool isError = false;
    // Set together with isError when the status is not 200. isError decides whether the body is
    // kept and parsed, this one which report a later connection failure gives.
    bool isErrorResponse = false;

private:
    void didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response) override
    {
        m_owner.exchangeDidReceiveResponse(*this, response);
    }
    void didReceiveData(foundation::URLConnection&, const foundation::Bytes& data) override
    {
        // An error page is never read, so it is not kept either.
        if (!isError)
            receivedData.insert(receivedData.end(), data.begin(), data.end());
    }
    // Both may destroy this exchange: nothing follows them.
    void didFinishLoading(foundation::URLConnection&) override { m_owner.exchangeDidFinish(this); }
    void didFailWithError(foundation::URLConnection&, const foundation::Error& error) override
    {
        m_owner.exchangeDidFail(this, error);
    }

    // The request owns its running exchanges, so the reference holds while one is listed. An
    // exchange taken out by finish() can briefly outlive the request when a delegate lets go of
    // it, and must not use the reference from then on.
    DutyFreeRequest& m_owner;
};

std::shared_ptr<DutyFreeRequest> DutyFreeRequest::initWithDelegate(DutyFreeRequestDelegate* delegate)
{
    return std::make_shared<DutyFreeRequest>(delegate);
}

// The platform keeps no reply cache, so no reply of the service is ever served from one.
DutyFreeRequest::DutyFreeRequest(DutyFreeRequestDelegate* delegate)
    : m_delegate(delegate)
{
}

// Each exchange's connection is cancelled as it goes.
DutyFreeRequest::~DutyFreeRequest() = default;

std::string DutyFreeRequest::baseURL()
{
    std::string base = AppSetup::sharedInstance().dutyFreeBaseURL().value_or("");
    // A loop, so that a base ending in "//" loses both slashes; the paths appended later bring
    // their own.
    while (base.ends_with('/'))
        base.pop_back();
    return base;
}

std::string DutyFreeRequest::pictureURL(std::string_view path)
{
    // Tested before the base address is looked at, so whole web addresses work even with no
    // service configured.
    if (PictureAddress::isWebAddress(path))
        return std::string(path);
    std::string base = baseURL();
    if (path.empty() || base.empty())
        return {};
    return base + "/medias" + queryString({{"url", std::string(path)}});
}

void DutyFreeRequest::getMainCategoriesForStoreId(const std::string& storeId)
{
    sendRequest(baseURL() + "/categories" + queryString({{"store", storeId}, {"language", language()}}));
}

// DutyFreeRecords::subCategories reads only the facets of the reply and none of its products, so a
// page size of 1 is enough.
void DutyFreeRequest::getSubCategoriesForStoreId(const std::string& storeId, const std::string& categoryId)
{
    sendRequest(baseURL() + "/subcategories"
                + queryString({{"store", storeId}, {"category", categoryId}, {"pagesize", "1"}, {"language", language()}}));
}

// `brandName` is sent as the subcategory. `start` is a page number, not an item offset: count 20
// and start 2 ask for page 2 of 20 products each, which matches ResultPage::nextPage().
void DutyFreeRequest::getProductsForStoreId(const std::string& storeId, const std::string& categoryId,
                                            const std::string& brandName, long count, long start)
{
    sendRequest(baseURL() + "/products"
                + queryString({{"store", storeId},
                         {"category", categoryId},
                         {"subcategory", brandName},
                         {"pagesize", std::to_string(count)},
                         {"pagenumber", std::to_string(start)},
                         {"language", language()}}));
}

void DutyFreeRequest::getSearchResults(const std::string& storeId, const std::string& query)
{
    sendRequest(baseURL() + "/product/search" + queryString({{"store", storeId}, {"query", query}, {"language", language()}}));
}

void DutyFreeRequest::getSearchResults(const std::string& storeId, const std::string& query, long count, long start)
{
    sendRequest(baseURL() + "/product/search"
                + queryString({{"store", storeId},
                         {"query", query},
                         {"pagesize", std::to_string(count)},
                         {"pagenumber", std::to_string(start)},
                         {"language", language()}}));
}

void DutyFreeRequest::getProductForStoreId(const std::string& storeId, const std::string& productId)
{
    sendRequest(baseURL() + "/product/details"
                + queryString({{"store", storeId}, {"product", productId}, {"language", language()}}));
}

void DutyFreeRequest::sendRequest(std::string url)
{
    // Copied first, because the text is moved into the URL request below.
    m_stringURL = url;
    // The connection is given this exchange's address as its delegate. The exchange therefore
    // lives on the heap, where its address stays the same when the pointer moves into the vector
    // or the vector grows.
    auto exchange = std::make_unique<Exchange>(*this);
    // No credential: the service is open, and the loader verifies its TLS certificate.
    exchange->theConnection = foundation::URLConnection::connectionWithRequest(foundation::URLRequest(std::move(url)),
                                                                               exchange.get());
    m_exchanges.push_back(std::move(exchange));
}

void DutyFreeRequest::cancel()
{
    // An exchange leaves the list before its report, so cancel() called from the callback of the
    // last running fetch finds the object idle and leaves the delegate set.
    if (!isLoading())
        return;
    m_exchanges.clear(); // cancels their connections
    m_stringURL.clear();
    m_delegate = nullptr;
}

// Finds the exchange by address and gives null when it is not listed. Taking ownership out of the
// vector lets the caller keep the exchange alive while the delegate clears the list or starts new
// fetches.
std::unique_ptr<DutyFreeRequest::Exchange> DutyFreeRequest::finish(Exchange* exchange)
{
    std::unique_ptr<Exchange> ended;
    for (auto it = m_exchanges.begin(); it != m_exchanges.end(); ++it) {
        if (it->get() == exchange) {
            ended = std::move(*it);
            m_exchanges.erase(it);
            break;
        }
    }
    return ended;
}

void DutyFreeRequest::exchangeDidReceiveResponse(Exchange& exchange, const foundation::URLResponse& response)
{
    // A further response on the same connection starts the body afresh, so bytes of two responses
    // never run together. The error flags are not reset: once set, they hold for the whole
    // exchange.
    exchange.receivedData.clear();
    if (response.statusCode() == 200)
        return;
    exchange.isError = true;
    exchange.isErrorResponse = true;
    foundation::logError(ResponseMethod, "DutyFreeRequest: " + std::to_string(response.statusCode()) + " "
                                             + foundation::URLResponse::localizedStringForStatusCode(response.statusCode()));
}

void DutyFreeRequest::exchangeDidFail(Exchange* exchange, const foundation::Error& error)
{
    // Kept until the delegate has heard: the connection is still calling.
    std::unique_ptr<Exchange> ended = finish(exchange);
    foundation::logError(FailMethod, "error: " + error.localizedDescription);
    if (!ended || !m_delegate)
        return;
    // A connection that breaks after a status such as 404 is reported as missing data, like a
    // completed error reply. Only a failure without such a status counts as a wrong response.
    if (ended->isErrorResponse)
        m_delegate->dutyFreeStoreNoData(this);
    else
        m_delegate->wrongDutyFreeResponse(this, std::nullopt);
}

void DutyFreeRequest::exchangeDidFinish(Exchange* exchange)
{
    // Taken out before any report, so isLoading() no longer counts this fetch when the delegate
    // hears of it.
    std::unique_ptr<Exchange> ended = finish(exchange);
    if (!ended)
        return;
    if (ended->isError) {
        if (m_delegate)
            m_delegate->dutyFreeStoreNoData(this);
        return;
    }
    const foundation::Bytes body = std::move(ended->receivedData);
    auto data = parseReply(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    if (!data) {
        foundation::logError2(FinishMethod, "[error code] = " + std::to_string(data.error().code)
                                                + ", error.localizedDescription = " + data.error().localizedDescription);
        // Taken before the first call, since m_alive itself cannot be read once the object is
        // gone. A body such as "oops" comes through here: first the parse error, then, if the
        // request still exists and has a delegate, a null Value.
        const std::weak_ptr<bool> alive = m_alive;
        if (m_delegate)
            m_delegate->wrongDutyFreeResponse(this, data.error());
        // The delegate may have let go of the request, or detached itself, in between.
        if (alive.expired())
            return;
        if (m_delegate)
            m_delegate->responseDutyFreeDidReceived(this, foundation::Value());
        return;
    }
    if (m_delegate)
        m_delegate->responseDutyFreeDidReceived(this, *data);
}
