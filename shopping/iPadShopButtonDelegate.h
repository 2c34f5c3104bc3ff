#pragma once
// What a shop button of the tablet list asks of its screen: a shop's detail panel, or the duty-free
// catalogue for the duty-free shop. Main thread only.

#include "core/Shop.h"

class iPadShopButtonDelegate {
public:
    virtual ~iPadShopButtonDelegate() = default;
    virtual void openShopDetails(const ShopRef& shop) = 0;
    virtual void openDutyFree() = 0;
};
