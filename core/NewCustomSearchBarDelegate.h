#pragma once
// What a search bar asks and tells its delegate at each step of editing. Every method is optional:
// the defaults allow. The bar passes itself first. Called on the main thread.

#include "platform/ui/Range.h"

#include <string>

class NewCustomSearchBar;

class NewCustomSearchBarDelegate {
public:
    virtual ~NewCustomSearchBarDelegate() = default;

    // False refuses editing and nothing moves.
    virtual bool customSearchBarShouldBeginEditing(NewCustomSearchBar* searchBar) { return true; }
    virtual void customSearchBarDidBeginEditing(NewCustomSearchBar* searchBar) {}
    // False keeps editing going.
    virtual bool customSearchBarShouldEndEditing(NewCustomSearchBar* searchBar) { return true; }
    virtual void customSearchBarDidEndEditing(NewCustomSearchBar* searchBar) {}
    // Before each edit (byte range and replacement, as the text field gives them); false refuses it.
    virtual bool customSearchBar(NewCustomSearchBar* searchBar, ui::Range shouldChangeCharactersInRange,
                                 const std::string& replacementString)
    {
        return true;
    }
    // The clear button was touched; the field clears whatever the answer.
    virtual bool customSearchBarShouldClear(NewCustomSearchBar* searchBar) { return true; }
    // False keeps the bar open with the keyboard.
    virtual bool customSearchBarShouldReturn(NewCustomSearchBar* searchBar) { return true; }
    // After an accepted edit, before the field shows it: the whole new text.
    virtual void customSearchBar(NewCustomSearchBar* searchBar, const std::string& textDidChange) {}
    // The cancel button was touched, after the bar has closed.
    virtual void customSearchBarDidCancel(NewCustomSearchBar* searchBar) {}
};
