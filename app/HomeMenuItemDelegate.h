#pragma once
// The receiver of a home tile's taps (the home screen). Main thread only; a tile does not own it.

class HomeMenuItem;

class HomeMenuItemDelegate {
public:
    virtual ~HomeMenuItemDelegate() = default;
    virtual void menuItemClicked(HomeMenuItem* item) = 0;
};
