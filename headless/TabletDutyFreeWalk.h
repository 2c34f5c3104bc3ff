#pragma once
// The headless walk's tablet duty-free steps: from the side menu's shops screen the catalogue, the
// departure duty-free store, a category, a subcategory, its products with a second page scrolled
// in, a product's overlay, a product marked, and the allowances the shops screen shows once the
// catalogue has closed itself; a PNG each. Main thread only; the waits run the main loop.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class iPadContainerViewController;
class iPadDutyFreeViewController;
class iPadShoppingViewController;

class TabletDutyFreeWalk : public HeadlessWalk {
public:
    static constexpr const char* CategoryCode = "252";
    static constexpr const char* SubCategoryName = "Single Malt";

    TabletDutyFreeWalk(std::shared_ptr<ui::Window> window, std::filesystem::path folder, std::ostream& out,
                       std::string prefix);

    // True when every step showed what it should and every picture was written.
    bool run(iPadContainerViewController& container);

private:
    bool openCatalogue(iPadContainerViewController& container);
    // Taps the row of the top level and waits for the level it opens to load.
    iPadDutyFreeViewController* openRow(int section, int row, const std::string& what);
    bool secondPage(iPadDutyFreeViewController& products);
    bool overlay(iPadDutyFreeViewController& products);
    bool mark(iPadDutyFreeViewController& products);
    bool allowances();
    iPadDutyFreeViewController* topLevel() const;

    std::shared_ptr<iPadShoppingViewController> m_shops;
};
