#pragma once
// The tablet's content screen of the current promotions: the promotion cards in a three-column
// waterfall. Every appearance shows the promotions stored this run or asks for them (and for the
// shop list when it is missing); offline it shows what this run stored, or its no-connection text
// when there is nothing to show. Main thread only; the tablet container keeps it for the run.
// Leaving cancels and forgets both requests, so the next appearance asks again.

#include "core/TitleLabel.h"
#include "core/iPadTabViewController.h"
#include "platform/ui/Label.h"
#include "shopping/PromotionGridScreen.h"

#include <memory>
#include <string>

class iPadPromotionsViewController : public iPadTabViewController, public PromotionGridScreen {
public:
    static constexpr int Columns = 3;
    static constexpr double Spacing = 20;

    // Interface file "iPadPromotionsView".
    explicit iPadPromotionsViewController(std::string nibName = "iPadPromotionsView");

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The indicator view on top of the screen, or taken away.
    void showIndicator(bool show);
    // Reloads the grid in a later turn of the main loop.
    void reloadCollectionView();

    bool shouldHighlightItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override { return false; }

    // Outlets (set by the interface file).
    std::shared_ptr<TitleLabel> labelTitle;
    std::shared_ptr<ui::Label> labelNoConnection;
    std::shared_ptr<ui::View> viewIndicator;

private:
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

void registeriPadPromotionsViewNib();
