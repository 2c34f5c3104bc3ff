#pragma once
// Where the catalogue screens lead beyond their own stack: the shopping list, the search and the
// customs allowances. Their screens register a maker here, so the browsing screens need not know
// them; without a maker the action does nothing. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

class DutyFreeNavigation {
public:
    DutyFreeNavigation() = delete;

    // The shopping list (store type set only when given).
    using ListMaker = std::function<std::shared_ptr<ui::ViewController>(std::optional<long> storeType)>;
    // The search of a store.
    using SearchMaker = std::function<std::shared_ptr<ui::ViewController>(const std::string& storeId, long storeType)>;
    // The allowances screen (its duty-free button shown or not).
    using QuotasMaker = std::function<std::shared_ptr<ui::ViewController>(bool dutyFreeButton)>;

    static void setListMaker(ListMaker maker);
    static void setSearchMaker(SearchMaker maker);
    static void setQuotasMaker(QuotasMaker maker);

    // Presents the list as the root of a new navigation controller, modally and animated.
    static void openList(ui::ViewController& from, std::optional<long> storeType);
    // Pushes the search onto `from`'s navigation controller, animated.
    static void openSearch(ui::ViewController& from, const std::string& storeId, long storeType);
    // Presents the allowances without their duty-free button, modally and animated.
    static void openQuotas(ui::ViewController& from);
    // Closes the catalogue `from` is shown in: its presenter (that of `from`'s navigation
    // controller when it has one) dismisses it, animated, and then `then` runs; with nothing
    // presenting it, `then` runs at once.
    static void close(const ui::ViewController& from, std::function<void()> then = {});
};
