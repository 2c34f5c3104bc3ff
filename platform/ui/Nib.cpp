/*
 * Keeps one table from layout names to builder functions; loading looks the name up and runs its
 * builder afresh for the given owner.
 */
#include "platform/ui/Nib.h"

#include "platform/foundation/Log.h"

#include <map>

namespace ui {

namespace {
std::map<std::string, Nib::Builder, std::less<>>& builders()
{
    // Made on first use, so registration works even during static initialisation, and not
    // destroyed at exit. The transparent comparison lets a string_view be looked up without
    // building a string.
    static auto* table = new std::map<std::string, Nib::Builder, std::less<>>;
    return *table;
}
} // namespace

void Nib::registerBuilder(std::string name, Builder builder)
{
    builders()[std::move(name)] = std::move(builder);
}

bool Nib::exists(std::string_view name)
{
    return builders().contains(name);
}

std::vector<std::shared_ptr<View>> Nib::load(std::string_view name, Responder* owner)
{
    auto it = builders().find(name);
    if (it == builders().end()) {
        foundation::logLine("ui::Nib: no interface layout named \"" + std::string(name) + "\"");
        return {};
    }
    return it->second(owner);
}

std::shared_ptr<View> Nib::loadFirst(std::string_view name, Responder* owner)
{
    auto views = load(name, owner);
    return views.empty() ? nullptr : views.front();
}

} // namespace ui
