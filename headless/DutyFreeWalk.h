#pragma once
// The program's headless run through the phone's duty-free catalogue, opened as the shops screen
// opens it (the stores list as the root of a new navigation controller, presented modally): the
// stores, a store's categories, a category's subcategories, the products with both price forms in
// view and a product's detail, a PNG of each step, then the catalogue is closed. Main thread only;
// it runs the main loop while it waits.

#include "headless/HeadlessWalk.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace ui {
class NavigationController;
class TableView;
class ViewController;
struct IndexPath;
}
class DutyFreeStoresViewController;

class DutyFreeWalk : public HeadlessWalk {
public:
    // The store and category walked into, and the subcategory whose products are pictured.
    static constexpr const char* StoreCode = "5110";
    static constexpr const char* CategoryCode = "252";
    static constexpr const char* SubCategoryName = "Single Malt";
    // The word typed into the search.
    static constexpr const char* SearchWord = "malt";

    // `presenter` presents the catalogue; pictures are named "<prefix><step>.png".
    DutyFreeWalk(std::shared_ptr<ui::Window> window, std::shared_ptr<ui::ViewController> presenter,
                 std::filesystem::path folder, std::ostream& out, std::string prefix = {});

    // 0 when every step showed what it should and every picture was written.
    int run();

private:
    bool openStores();
    bool categories();
    bool subCategories();
    bool products();
    bool detail();
    // Two products marked from the products screen, the shopping list with them, then emptied.
    bool shoppingList();
    // The allowances as the stores screen shows them.
    bool allowances();
    // The store's search from the subcategories screen's search button, with a word typed.
    bool search();
    bool close();

    // The catalogue's navigation controller while it is presented.
    ui::NavigationController* navigation() const;
    ui::ViewController* topScreen() const;
    // Taps the row as a finger would, scrolled into view first.
    bool tapRow(ui::TableView& table, ui::IndexPath indexPath);
    // Taps the row (none when negative) and waits for the screen of type Screen it opens to load;
    // nullptr when none came.
    template<typename Screen>
    Screen* openRow(ui::TableView& table, int section, int row, const std::string& what);

    std::shared_ptr<ui::ViewController> m_presenter;
    std::shared_ptr<DutyFreeStoresViewController> m_stores;
};
