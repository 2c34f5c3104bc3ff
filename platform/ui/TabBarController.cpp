/*
 * Shows one child screen at a time above a row of buttons. The child list and m_selectedIndex
 * decide what is shown; the buttons are thrown away and built again from them after a change.
 * Before the view is loaded, changes only alter that state, and loadView() shows the result. When
 * the controller is on screen, a swap of screens is wrapped in begin and end appearance
 * transitions.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace ui {

TabBarController::TabBarController() = default;

void TabBarController::loadView()
{
    ViewController::loadView();
    auto container = view();
    Rect bounds = container->bounds();
    m_bar = std::make_shared<View>(Rect{0, bounds.height() - barHeight, bounds.width(), barHeight});
    m_bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    m_bar->setBackgroundColor(Color::white(0.1, 1));
    container->addSubview(m_bar);
    rebuildBar();
    showSelected();
}

View* TabBarController::tabBar()
{
    // Loading the view is what creates m_bar, so it is forced first.
    view();
    return m_bar.get();
}

ViewController* TabBarController::selectedViewController() const
{
    const auto& screens = childViewControllers();
    return m_selectedIndex < screens.size() ? screens[m_selectedIndex].get() : nullptr;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool)
{
    const bool onScreen = isViewLoaded()
        && (appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing);
    // The old screen's view leaves first, while selectedViewController() can still find its
    // controller in the child list.
    if (ViewController* old = selectedViewController(); old && old->isViewLoaded() && isViewLoaded()
        && old->view()->superview() == view().get()) {
        if (onScreen)
            old->beginAppearanceTransition(false, false);
        old->view()->removeFromSuperview();
        if (onScreen)
            old->endAppearanceTransition();
    }
    // Walks a copy, since removing a screen changes the child list.
    for (auto copy = childViewControllers(); const auto& screen : copy) {
        screen->willMoveToParentViewController(nullptr);
        screen->removeFromParentViewController();
    }
    for (const auto& screen : controllers) {
        addChildViewController(screen);
        screen->didMoveToParentViewController(this);
    }
    m_selectedIndex = 0;
    if (!isViewLoaded())
        return;
    rebuildBar();
    if (ViewController* now = selectedViewController()) {
        if (onScreen)
            now->beginAppearanceTransition(true, false);
        showSelected();
        if (onScreen)
            now->endAppearanceTransition();
    }
}

void TabBarController::setSelectedIndex(std::size_t index)
{
    // Choosing the current tab again stops here, so its screen gets no appearance calls.
    if (index >= childViewControllers().size() || index == m_selectedIndex)
        return;
    ViewController* old = selectedViewController();
    m_selectedIndex = index;
    if (!isViewLoaded())
        return;
    ViewController* now = selectedViewController();
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    if (onScreen) {
        // Both transitions begin before the views are swapped and end after the new screen is in
        // place, so the screens can tell the start of the change from its end.
        old->beginAppearanceTransition(false, false);
        now->beginAppearanceTransition(true, false);
    }
    if (old->isViewLoaded())
        old->view()->removeFromSuperview();
    showSelected();
    rebuildBar();
    if (onScreen) {
        old->endAppearanceTransition();
        now->endAppearanceTransition();
    }
}

void TabBarController::showSelected()
{
    ViewController* screen = selectedViewController();
    if (!screen)
        return;
    auto screenView = screen->view();
    screenView->setFrame(contentFrame());
    screenView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Inserted below the bar, so a screen that draws past its frame doesn't cover the tabs.
    view()->insertSubviewBelow(screenView, m_bar.get());
}

Rect TabBarController::contentFrame() const
{
    Rect bounds = m_bar->superview()->bounds();
    // A view 480 points high leaves 431 for the screen.
    return {bounds.x(), bounds.y(), bounds.width(), bounds.height() - barHeight};
}

void TabBarController::rebuildBar()
{
    m_barButtonTargets.clear();
    for (const auto& button : m_barButtons)
        button->removeFromSuperview();
    m_barButtons.clear();
    const auto& screens = childViewControllers();
    if (screens.empty())
        return;
    // Screens share the bar equally: four of them in 320 points get 80 each.
    const double width = m_bar->bounds().width() / static_cast<double>(screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        auto button = m_bar->addSubview(
            std::make_shared<Button>(Rect{width * static_cast<double>(i), 0, width, barHeight}));
        button->setTitle(screens[i]->title());
        button->setTitleColor(Color::white(0.6, 1));
        button->setTitleColor(Color::whiteColor(), ControlStateSelected);
        button->setSelected(i == m_selectedIndex);
        m_barButtonTargets.push_back(
            Control::addScopedTarget(button, this, [this, i](Control&) { userSelected(i); }, ControlEventTouchUpInside));
        m_barButtons.push_back(std::move(button));
    }
}

// The delegate is asked first and told last, even when the tapped tab is already the current one
// and setSelectedIndex() changes nothing.
void TabBarController::userSelected(std::size_t index)
{
    const auto& screens = childViewControllers();
    ViewController* screen = index < screens.size() ? screens[index].get() : nullptr;
    if (m_delegate && !m_delegate->shouldSelectViewController(this, screen))
        return;
    setSelectedIndex(index);
    if (m_delegate)
        m_delegate->didSelectViewController(this, screen);
}

} // namespace ui
