#pragma once
// The client of the duty-free store service: one object per screen builds the address of a
// categories, subcategories, products, search or details fetch, runs it as an HTTP GET and hands
// the parsed JSON to its delegate. Every fetch is an exchange of its own (connection, buffer and
// status), so two fetches on one object never mix; each reports when it ends.
// Main thread only; the connections run on the main run loop. Destroying the object cancels its
// exchanges without a report; the delegate is not owned.

#include "shopping/DutyFreeRequestDelegate.h"
#include "platform/foundation/URLConnection.h"

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DutyFreeRequest {
public:
    // Idle, with `delegate` (may be null).
    static std::shared_ptr<DutyFreeRequest> initWithDelegate(DutyFreeRequestDelegate* delegate);
    explicit DutyFreeRequest(DutyFreeRequestDelegate* delegate);
    ~DutyFreeRequest();
    DutyFreeRequest(const DutyFreeRequest&) = delete;
    DutyFreeRequest& operator=(const DutyFreeRequest&) = delete;

    // Each fetch starts a new exchange; an earlier one still running goes on and reports too.
    // Every value is escaped as one query component, so no text can add or change a parameter.
    void getMainCategoriesForStoreId(const std::string& storeId);
    void getSubCategoriesForStoreId(const std::string& storeId, const std::string& categoryId);
    void getProductsForStoreId(const std::string& storeId, const std::string& categoryId,
                               const std::string& brandName, long count, long start);
    // The first page at the service's own page size.
    void getSearchResults(const std::string& storeId, const std::string& query);
    void getSearchResults(const std::string& storeId, const std::string& query, long count, long start);
    void getProductForStoreId(const std::string& storeId, const std::string& productId);

    // While loading: stops every exchange, drops the URL text and clears the delegate, so nothing
    // is reported. When idle: nothing changes (the delegate stays).
    void cancel();

    DutyFreeRequestDelegate* mDelegate() const { return m_delegate; }
    void setMDelegate(DutyFreeRequestDelegate* delegate) { m_delegate = delegate; }
    // The address of the latest fetch ("" before the first and after cancel()).
    const std::string& stringURL() const { return m_stringURL; }
    // Some exchange of this object is running.
    bool isLoading() const { return !m_exchanges.empty(); }

    // The address of a product picture from its path ("images"."small" or "xlarge"), asked of the
    // service's picture path; a whole web address is used as it is. "" for an empty path, or a
    // path when no service is configured.
    static std::string pictureURL(std::string_view path);
    // The configured service address without a trailing slash ("" when none).
    static std::string baseURL();
    // A status-200 body as the delegate gets it: a list or a dictionary, an empty dictionary for
    // any text of two characters, the parse error for a body that is not UTF-8 or not JSON.
    static std::expected<foundation::Value, foundation::Error> parseReply(std::string_view body);

private:
    class Exchange;

    void sendRequest(std::string url);
    // Takes the ended exchange out of the running ones and hands it to the caller.
    std::unique_ptr<Exchange> finish(Exchange* exchange);
    void exchangeDidReceiveResponse(Exchange& exchange, const foundation::URLResponse& response);
    void exchangeDidFail(Exchange* exchange, const foundation::Error& error);
    void exchangeDidFinish(Exchange* exchange);

    DutyFreeRequestDelegate* m_delegate;
    std::string m_stringURL;
    std::vector<std::unique_ptr<Exchange>> m_exchanges;
    // Expires with the object: a callback that may have destroyed it checks before going on.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
using DutyFreeRequestRef = std::shared_ptr<DutyFreeRequest>;
