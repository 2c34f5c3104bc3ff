#pragma once
// The ways core and feature screens reach the tablet shell that the app builds: the container at
// the window's root opens and closes the side menu, and the launch handler keeps whether a screen
// other than the container's content is shown modally and which tab bar it holds.
// Found with dynamic_cast; main thread only.

class iPadTabBar;

class MenuToggling {
public:
    virtual ~MenuToggling() = default;
    // Opens the side menu when it is closed, closes it when it is open.
    virtual void toggleMenu() = 0;
};

class TabletModalState {
public:
    virtual ~TabletModalState() = default;
    virtual void setIsOtherModalShown(bool shown) = 0;
};

class TabletTabBarOwner {
public:
    virtual ~TabletTabBarOwner() = default;
    // The launch handler's tab bar; nullptr while it holds none.
    virtual iPadTabBar* mTabBar() const = 0;
};
