#pragma once
// The tablet duty-free catalogue's test fixture: the stand-in's catalogue, a real store in a
// temporary folder, the manual clock, a tablet window whose root presents the catalogue, and
// helpers that open levels, tap rows, scroll and wait for a level's requests to end.

#include "shopping/iPadDutyFreeViewController.h"

#include "core/AppSetup.h"
#include "core/StorageManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shopping/DutyFreeNavigation.h"
#include "shopping/DutyFreeProductCell.h"
#include "standin/DutyFreeService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempAppDir.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ipaddutyfreetest {

using foundation::Value;
using standin::DutyFreeService;

// A row without a name still yields an entry, "-", so the result keeps the length and order of the
// rows.
inline std::vector<std::string> names(const foundation::Array& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row["name"].stringValue("-"));
    return out;
}

// "(none)" means the key is absent, which keeps that case apart from a key stored with an empty
// string.
inline std::string entry(const iPadDutyFreeViewController& level, const char* key)
{
    auto found = level.dataDictionary().find(key);
    return found == level.dataDictionary().end() ? "(none)" : found->second.stringValue();
}

class iPadDutyFreeViewTest : public testsupport::ScreenTest {
protected:
    iPadDutyFreeViewTest()
        : ScreenTest(testsupport::Device::Tablet)
    {
        foundation::RunLoop::main();
    }

    void SetUp() override
    {
        // Kept so that TearDown can put the shared settings back; they outlive a single test.
        previousUserDefined = AppSetup::sharedInstance().userDefined();
        auto userDefined = previousUserDefined;
        // Must be in place before the catalogue is presented below, or its first requests could go
        // to another address.
        userDefined.mutableDictionary()["DutyFreeBaseURL"] = standin.url("/dutyfree");
        AppSetup::sharedInstance().setUserDefined(userDefined);
        uitest::pinFonts();
        StorageManager::sharedStorageManager().deleteAllProducts(); // each case starts with an empty list
        show(host, Wait::None);
        // No store or dictionary is set here, unlike in the open helpers: this is the root level.
        stores = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
        navigation = std::make_shared<ui::NavigationController>(stores);
        host->presentViewController(navigation, false);
        driver.runUntilIdle();
    }

    void TearDown() override
    {
        // The makers are static, so one installed by a test would leak into the next test unless
        // emptied here.
        DutyFreeNavigation::setSearchMaker({});
        DutyFreeNavigation::setListMaker({});
        DutyFreeNavigation::setQuotasMaker({});
        ScreenTest::TearDown();
        AppSetup::sharedInstance().setUserDefined(previousUserDefined);
    }

    // Null when the topmost controller is of another class, for example one made by a test's
    // maker.
    iPadDutyFreeViewController* top()
    {
        return dynamic_cast<iPadDutyFreeViewController*>(navigation->viewControllers().back().get());
    }
    // Runs until the level has no request left (or a few seconds pass).
    void settle(iPadDutyFreeViewController& level)
    {
        auto done = [&] { return level.requestCount() == 0; };
        // At most 250 rounds of 0.02 s, about 5 s of waiting, while the manual clock moves up to
        // 25 s. Running out of rounds is not reported, so a caller that cares must check
        // requestCount itself.
        for (int i = 0; i < 250 && !done(); ++i) {
            foundation::RunLoop::main().runUntil(done, 0.02);
            clock.advance(0.1);
            driver.runUntilIdle();
        }
        // Also covers a level that had no request to begin with, for which the loop body never
        // runs.
        driver.runUntilIdle();
    }
    void tapRow(iPadDutyFreeViewController& level, ui::IndexPath indexPath)
    {
        // Calls the table's selection handler directly, without a touch.
        level.didSelectRowAtIndexPath(*level.dutyFreeTable, indexPath);
        driver.runUntilIdle();
        // If the tap pushed nothing, this settles the same level again; a top controller of
        // another class is left unsettled.
        if (auto* next = top())
            settle(*next);
    }
    // A products level as a subcategory level makes it.
    iPadDutyFreeViewController* openProducts(const std::string& store, const std::string& category,
                                             const std::string& subcategory)
    {
        auto level = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
        level->setStoreID(store);
        level->setStoreType(1);
        // The subcategory serves as both title and identifier. The dictionary is set before the
        // push, so the level has it when its view appears.
        level->setDataDictionary({{"kDutyFreeTitleKey", subcategory}, {"kDutyFreeTableTypeKey", "4"},
                                  {"kDutyFreeStoreIdKey", store}, {"kDutyFreeCategoryIdKey", category},
                                  {"kDutyFreeSubcategoryIdKey", subcategory}});
        navigation->pushViewController(level, false);
        settle(*level);
        // The navigation stack keeps the level alive; the pointer is good only while the level
        // stays on it.
        return level.get();
    }
    iPadDutyFreeViewController* openLevel(const std::string& type, const std::string& store,
                                          const std::string& category = {})
    {
        auto level = std::make_shared<iPadDutyFreeViewController>("iPadDutyFreeViewController", false);
        level->setStoreID(store);
        foundation::Dictionary dictionary{{"kDutyFreeTableTypeKey", type}, {"kDutyFreeStoreIdKey", store}};
        // Without a category the key is left out rather than stored empty, so entry() reports
        // "(none)".
        if (!category.empty())
            dictionary["kDutyFreeCategoryIdKey"] = category;
        level->setDataDictionary(std::move(dictionary));
        navigation->pushViewController(level, false);
        settle(*level);
        return level.get();
    }
    void scrollToEnd(iPadDutyFreeViewController& level)
    {
        auto& table = *level.dutyFreeTable;
        table.layoutIfNeeded();
        table.setContentOffset({0, 0}); // from the top, so that the list scrolls even when it ends in view
        // Content 1000 high in a 700 high table scrolls to 300; content 500 high would give -200
        // and is held at 0.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    }
    std::vector<std::string> pagesAsked()
    {
        // Covers every products request in the log, whichever level sent it; one without a page
        // number appears as "-".
        std::vector<std::string> asked;
        for (auto& request : standin.server().requestLog().forPath(DutyFreeService::ProductsPath))
            asked.push_back(request.param("pagenumber").value_or("-"));
        return asked;
    }
    std::shared_ptr<DutyFreeProductCell> productCell(iPadDutyFreeViewController& level, int row)
    {
        // Laid out first, so that the cells in view exist before one is asked for. The result is
        // null when there is no cell or it is of another kind.
        level.dutyFreeTable->layoutIfNeeded();
        return std::dynamic_pointer_cast<DutyFreeProductCell>(level.dutyFreeTable->cellForRowAtIndexPath({0, row}));
    }

    // Declared first, so it is destroyed last, after the clock and the controller handles below.
    testsupport::StandinFixture standin;
    testsupport::TempAppDir dir;
    Value previousUserDefined;
    // A fixed start keeps results independent of the day the test runs; settle moves it on.
    testsupport::ManualClock clock{foundation::Date::fromTimeIntervalSince1970(1797240600)};
    std::shared_ptr<ui::ViewController> host = std::make_shared<ui::ViewController>();
    std::shared_ptr<iPadDutyFreeViewController> stores;
    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace ipaddutyfreetest
