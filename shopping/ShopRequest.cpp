#include "shopping/ShopRequest.h"

#include "core/AirportService.h"
#include "core/StorageManager.h"
#include "platform/foundation/KeepAlive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/xml/Document.h"

#include <exception>

namespace {

constexpr const char* ResponseMethod = "-[ShopRequest connection:didReceiveResponse:]";
constexpr const char* FinishMethod = "-[ShopRequest connectionDidFinishLoading:]";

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

ShopRequest::~ShopRequest()
{
    cancel();
}

std::shared_ptr<ShopRequest> ShopRequest::initWithDelegate(ShopRequestDelegate* delegate, bool isShop)
{
    std::shared_ptr<ShopRequest> request(new ShopRequest(delegate, isShop));
    request->start(request);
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

void ShopRequest::start(std::shared_ptr<ShopRequest> self)
{
    // The platform keeps no reply cache, so every load reaches the service.
    isError = false;
    loading = true;
    foundation::KeepAlive::hold(this, std::move(self));
    theConnection = foundation::URLConnection::connectionWithRequest(AirportService::listRequest(listName(mIsShop)),
                                                                     this);
}

void ShopRequest::cancel()
{
    mDelegate = nullptr;
    if (loading) {
        endLoading();
        receivedData.clear();
    }
}

std::shared_ptr<ShopRequest> ShopRequest::endLoading()
{
    if (theConnection)
        theConnection->cancel();
    theConnection.reset();
    loading = false;
    // While the reply is read the worker holds its own reference.
    return std::static_pointer_cast<ShopRequest>(foundation::KeepAlive::release(this));
}

void ShopRequest::didReceiveResponse(foundation::URLConnection&, const foundation::URLResponse& response)
{
    receivedData.clear();
    if (response.statusCode() != 200) {
        isError = true;
        foundation::logError2(ResponseMethod, "httpResponse.statusCode = " + std::to_string(response.statusCode()));
    }
}

void ShopRequest::didReceiveData(foundation::URLConnection&, const foundation::Bytes& data)
{
    receivedData.insert(receivedData.end(), data.begin(), data.end());
}

void ShopRequest::didFailWithError(foundation::URLConnection&, const foundation::Error&)
{
    auto self = endLoading();
    receivedData.clear();
    if (mDelegate)
        mDelegate->loginFailedShopRequest(this);
}

void ShopRequest::didFinishLoading(foundation::URLConnection&)
{
    auto self = endLoading();
    foundation::Bytes body = std::move(receivedData);
    receivedData.clear();
    if (isError) {
        report(false);
        return;
    }
    readInBackground(std::move(self), std::move(body));
}

void ShopRequest::readInBackground(std::shared_ptr<ShopRequest> self, foundation::Bytes body)
{
    foundation::dispatchGlobal([self = std::move(self), body = std::move(body), isShop = mIsShop, xPath = mXPath]() mutable {
        bool stored = false;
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
    return imported && storage.saveContext();
}
