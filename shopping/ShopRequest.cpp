/*
 * Fetches one list from the service and imports it into the store. The reply goes from
 * loadFinished to a background worker, which parses, checks and saves it, and the result returns
 * to the main thread through report. The delegate is touched on the main thread alone, which is
 * why cancel can silence a request by clearing it.
 */
#include "shopping/ShopRequest.h"

#include "core/AirportService.h"
#include "core/StorageManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"

#include <exception>

namespace {

constexpr const char* ResponseMethod = "-[ShopRequest connection:didReceiveResponse:]";
constexpr const char* FinishMethod = "-[ShopRequest connectionDidFinishLoading:]";

// What tells the two lists apart: the service path segment, the expected root element and the path
// to the entries. The views point at string literals, so they stay valid for the whole run.
struct ListKind {
    std::string_view list;
    std::string_view root;
    std::string_view xPath;
};

ListKind kindOf(bool isShop)
{
    if (isShop)
        return {"shop", "shoplist", "//shoplist/shop"};
    return {"niceprice", "nicepricelist", "//nicepricelist/niceprice/products/product"};
}

} // namespace

ShopRequest::ShopRequest(ShopRequestDelegate* delegate, bool isShop)
    : mDelegate(delegate)
    , mIsShop(isShop)
    , mXPath(kindOf(isShop).xPath)
{
}

ShopRequest::~ShopRequest() = default;

std::shared_ptr<ShopRequest> ShopRequest::initWithDelegate(ShopRequestDelegate* delegate, bool isShop)
{
    // The constructor is private, which rules out make_shared. Loading starts only once a shared
    // pointer owns the request, because readInBackground calls shared_from_this.
    std::shared_ptr<ShopRequest> request(new ShopRequest(delegate, isShop));
    // The platform keeps no reply cache, so every load reaches the service.
    request->startLoading(AirportService::listRequest(listName(isShop)), Hold::WhileLoading);
    return request;
}

std::string_view ShopRequest::listName(bool isShop)
{
    return kindOf(isShop).list;
}

std::string_view ShopRequest::entriesXPath(bool isShop)
{
    return kindOf(isShop).xPath;
}

void ShopRequest::cancel()
{
    // Clearing the delegate also covers a reply already with the worker: that import still runs to
    // its end and may change the store, but report then finds nobody to tell.
    mDelegate = nullptr;
    stopLoading();
}

void ShopRequest::statusRefused(int statusCode)
{
    foundation::logError2(ResponseMethod, "httpResponse.statusCode = " + std::to_string(statusCode));
}

void ShopRequest::loadFailed(const foundation::Error&)
{
    if (mDelegate)
        mDelegate->loginFailedShopRequest(this);
}

void ShopRequest::loadFinished(foundation::Bytes body, bool statusOk)
{
    // The body of a refused status is dropped unread, so the stored list stays as it was.
    if (!statusOk)
        return report(false);
    readInBackground(std::move(body));
}

void ShopRequest::readInBackground(foundation::Bytes body)
{
    // The worker holds the request until it has reported.
    auto self = std::static_pointer_cast<ShopRequest>(shared_from_this());
    // The worker gets its own copies of the list kind and the XPath, so a setXPath call on the
    // main thread cannot disturb it. The lambda is mutable so that `self` can be moved on to the
    // main-thread block.
    foundation::dispatchGlobal([self = std::move(self), body = std::move(body), isShop = mIsShop, xPath = mXPath]() mutable {
        bool stored = false;
        // An exception is logged and leaves `stored` false, so the delegate still hears of the
        // failure and nothing escapes into the queue.
        try {
            stored = storeReply(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), isShop, xPath);
        } catch (const std::exception& error) {
            foundation::logError2(FinishMethod, std::string("exception ") + error.what());
        }
        foundation::dispatchMain([self = std::move(self), stored] { self->report(stored); });
    });
}

void ShopRequest::report(bool success)
{
    if (mDelegate)
        mDelegate->shopRequest(this, success);
}

bool ShopRequest::storeReply(std::string_view body, bool isShop, std::string_view xPath)
{
    const ListKind kind = kindOf(isShop);
    auto document = xml::Document::parse(body);
    if (!document) {
        foundation::logError2(FinishMethod, "exception " + document.error().localizedDescription);
        return false;
    }
    // Any other document (an error page, another list) would otherwise read as an empty list and
    // wipe the stored one.
    if (document->root().name() != kind.root) {
        foundation::logError2(FinishMethod, "exception the reply is no " + std::string(kind.root));
        return false;
    }
    std::vector<xml::Node> entries = document->xpath(xPath);
    StorageManager& storage = StorageManager::sharedStorageManager();
    const bool imported = isShop ? storage.setShopDataFromXml(entries) : storage.setPromotionDataFromXml(entries);
    // The context is saved only after a successful import, and both must succeed for the delegate
    // to see true.
    return imported && storage.saveContext();
}
