#pragma once
// One transfer of the airport service's shop list (shops and restaurants) or promotion list into
// the store: it starts when made, cannot be restarted and reports once to one delegate.
// Main thread only. The transfer runs on the main run loop; the reply is read and stored on the
// high-priority global queue, and the result comes back to the main thread. The request keeps
// itself alive until it has reported, so the owner may let go of it; cancel() detaches the
// delegate in every state.

#include "shopping/ShopRequestDelegate.h"
#include "core/ConnectionRequest.h"

#include <memory>
#include <string>
#include <string_view>

class ShopRequest : public ConnectionRequest {
public:
    // Already loading: the shop list when `isShop`, else the promotion list. The delegate is not owned.
    static std::shared_ptr<ShopRequest> initWithDelegate(ShopRequestDelegate* delegate, bool isShop);
    ~ShopRequest() override;

    // Stops a running transfer; no delegate call follows, whatever state the request is in.
    void cancel();

    // Any thread: reads a reply body and hands the entries `xPath` selects to the store's reader of
    // the list, then saves the calling thread's context (never on the main thread while another
    // thread imports). False when the body is no XML document or its root element is not the
    // list's ("shoplist" / "nicepricelist"), or the stored list cannot be read (the store is then
    // untouched), or the save failed. An empty list under the right root empties the stored list.
    static bool storeReply(std::string_view body, bool isShop, std::string_view xPath);
    // The list's segment of the service path ("shop" / "niceprice") and the XPath of its entries.
    static std::string_view listName(bool isShop);
    static std::string_view entriesXPath(bool isShop);

    ShopRequestDelegate* delegate() const { return mDelegate; }
    void setDelegate(ShopRequestDelegate* delegate) { mDelegate = delegate; }
    // The XPath of the list entries handed to the store.
    const std::string& xPath() const { return mXPath; }
    void setXPath(std::string xPath) { mXPath = std::move(xPath); }
    bool isShop() const { return mIsShop; }

private:
    ShopRequest(ShopRequestDelegate* delegate, bool isShop);
    void statusRefused(int statusCode) override;
    void loadFinished(foundation::Bytes body, bool statusOk) override;
    void loadFailed(const foundation::Error& error) override;
    // Reads and stores the body on the global queue, then reports on the main thread.
    void readInBackground(foundation::Bytes body);
    void report(bool success);

    ShopRequestDelegate* mDelegate;
    bool mIsShop;
    std::string mXPath;
};
using ShopRequestRef = std::shared_ptr<ShopRequest>;
