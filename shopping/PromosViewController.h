#pragma once
// The phone screen of the current promotions, a child screen of the home screen: a grid of
// promotion cards from the store, asking the service for the promotion list (and the shop list)
// when this run has not stored them yet. Offline it shows what this run stored, or its
// no-connection text when there is nothing to show. Main thread only; make it with
// std::make_shared. Its requests are cancelled when it is about to disappear, so none reports to
// a screen that has gone.

#include "core/MenuItemViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "shopping/PromotionGridScreen.h"

#include <memory>
#include <string>

class PromosViewController : public MenuItemViewController, public PromotionGridScreen {
public:
    // `nibName` "PromosView".
    explicit PromosViewController(std::string nibName);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Outlets (set by the interface file).
    std::shared_ptr<TitleLabel> mTitle;
    std::shared_ptr<ui::Label> mNoConnection;
    std::shared_ptr<ui::ActivityIndicatorView> mLoad;

private:
    void showLoading(bool show);
};

void registerPromosViewNib();
