#pragma once
// What the tablet's side menu tells the container that holds it: which row the user chose. Called
// on the main thread; the menu does not own its delegate (the container outlives it).

class MenuControllerDelegate {
public:
    virtual ~MenuControllerDelegate() = default;
    // Row index of the menu (0 flights ... 8 early booking).
    virtual void menuItemSelected(int row) = 0;
    // Kept for the container; the menu never sends it.
    virtual void swipeLeft() = 0;
};
