#pragma once
// The titled buttons of an alert or an action sheet: the titles by index, as the caller adds them,
// and the buttons made from them inside the owning view, each of which reports its index when
// touched. Owned by that view; main thread only.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Button;
class View;

class ButtonColumn {
public:
    // Returns the new title's index.
    int add(std::string title);
    // Empty for an index out of range.
    std::string titleAtIndex(int index) const;
    int count() const { return int(m_titles.size()); }
    // The first index that is none of `taken` (cancel, destructive), or -1.
    int firstIndexOtherThan(std::initializer_list<int> taken) const;

    // Replaces the buttons inside `owner` with one a title, given its looks by `style` and a thin
    // light-grey border. A touch calls `touched` with the button's index.
    void build(View& owner, const std::function<void(Button&, int)>& style, std::function<void(int)> touched);
    const std::vector<std::shared_ptr<Button>>& buttons() const { return m_buttons; }

private:
    std::vector<std::string> m_titles;
    std::vector<std::shared_ptr<Button>> m_buttons;
};

} // namespace ui
