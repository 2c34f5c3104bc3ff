#pragma once
// What a shop-list or promotion-list request tells its owner. Called on the main thread only; both
// calls are optional (empty by default).

class ShopRequest;

class ShopRequestDelegate {
public:
    virtual ~ShopRequestDelegate() = default;
    // True once the list was stored; false when the reply was not a usable list (status other than
    // 200, an unreadable body or one without the list's root element): the store is then untouched.
    virtual void shopRequest(ShopRequest* request, bool success) {}
    // The transfer failed: no connection, a network error or a refused login.
    virtual void loginFailedShopRequest(ShopRequest* request) {}
};
