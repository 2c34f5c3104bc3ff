#pragma once
// One duty-free product in full: its large picture, name, store and prices, fetched once when the
// view loads, with the shopping-list toggle. Main thread only; make it with std::make_shared.
// Freeing the screen cancels its request.

#include "core/BaseViewController.h"
#include "platform/foundation/ScopedDelegation.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shopping/DutyFreeRequest.h"

#include <memory>
#include <optional>
#include <string>

class DutyFreeProductInformationViewController : public BaseViewController, public DutyFreeRequestDelegate {
public:
    DutyFreeProductInformationViewController(std::string nibName, std::string storeId, std::string productId);

    // Pushes the detail of a listed product (its "code") onto `from`'s navigation controller, animated.
    static void pushForProduct(ui::ViewController& from, const std::string& storeId, const foundation::Value& product,
                               long storeType);

    void setStoreType(long storeType) { m_storeType = storeType; }
    long storeType() const { return m_storeType; }
    // The product of the details reply, once one came.
    const std::optional<foundation::Value>& product() const { return m_product; }

    void viewDidLoad() override;

    void addToFavorite();
    void closeClick();

    // Outlets.
    std::shared_ptr<ui::ActivityIndicatorView> mLoading;
    std::shared_ptr<ui::Label> nameLabel, shopNameLabel, price1TitleLabel, price1Label, price2TitleLabel, price2Label;
    std::shared_ptr<ui::View> price1View, price2View, shopDetailView;
    std::shared_ptr<ui::Button> favButton;
    std::shared_ptr<ui::ImageView> detailImage;
    std::shared_ptr<ui::ScrollView> scroll;

    void responseDutyFreeDidReceived(DutyFreeRequest* request, const foundation::Value& data) override;
    void dutyFreeStoreNoData(DutyFreeRequest* request) override;
    void wrongDutyFreeResponse(DutyFreeRequest* request, const std::optional<foundation::Error>& error) override;

private:
    std::string m_storeId, m_productId;
    long m_storeType = 0;
    std::optional<foundation::Value> m_product;
    DutyFreeRequestRef m_request;
    foundation::ScopedDelegation m_requestDelegation;
};

void registerDutyFreeProductInformationViewControllerNib();
