/*
 * Keeps a list of titles and turns it into bordered buttons whose positions match the title
 * indexes. Titles added after a build get buttons only at the next build.
 */
#include "platform/ui/ButtonColumn.h"

#include "platform/ui/Button.h"

#include <algorithm>

namespace ui {

int ButtonColumn::add(std::string title)
{
    m_titles.push_back(std::move(title));
    return count() - 1;
}

std::string ButtonColumn::titleAtIndex(int index) const
{
    return index >= 0 && index < count() ? m_titles[std::size_t(index)] : std::string();
}

int ButtonColumn::firstIndexOtherThan(std::initializer_list<int> taken) const
{
    // With three titles and 0 and 2 taken, the answer is 1; a taken value of -1 matches nothing.
    for (int i = 0; i < count(); ++i)
        if (std::find(taken.begin(), taken.end(), i) == taken.end())
            return i;
    return -1;
}

void ButtonColumn::build(View& owner, const std::function<void(Button&, int)>& style,
                         std::function<void(int)> touched)
{
    // The owner holds the old buttons too, so clearing the list alone would leave them on screen.
    for (auto& button : m_buttons)
        button->removeFromSuperview();
    m_buttons.clear();
    for (int i = 0; i < count(); ++i) {
        auto button = owner.addSubview(std::make_shared<Button>());
        button->setTitle(m_titles[std::size_t(i)]);
        style(*button, i);
        // Set after the style call, so these borders win over any it sets.
        button->setBorderWidth(0.5);
        button->setBorderColor(Color::lightGrayColor());
        // Each button keeps its own copy of the callback and its index.
        button->addTarget(&owner, [touched, i](Control&) { touched(i); }, ControlEventTouchUpInside);
        m_buttons.push_back(std::move(button));
    }
}

} // namespace ui
