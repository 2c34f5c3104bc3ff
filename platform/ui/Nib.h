#pragma once
// Named interface layouts ("FlightsView", "HomeMenuItem"): each is built by code in a file named
// after it, and registered here under its name, so a class can load the layout it was made with.
// A builder makes the layout's top-level views and connects the owner's outlets and actions.
// Main thread only.
//
// Register from code that surely runs (a screen's constructor, or a module's registration function
// called at launch): a static registration object in a file nobody references is dropped by the
// linker from a static library.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Responder;
class View;

class Nib {
public:
    using Builder = std::function<std::vector<std::shared_ptr<View>>(Responder* owner)>;

    // A later registration under the same name replaces the earlier one.
    static void registerBuilder(std::string name, Builder builder);
    static bool exists(std::string_view name);
    // The layout's top-level views, in order; empty (and one log line) when no layout has the name.
    static std::vector<std::shared_ptr<View>> load(std::string_view name, Responder* owner);
    // The first top-level view, or nullptr.
    static std::shared_ptr<View> loadFirst(std::string_view name, Responder* owner);
};

} // namespace ui
