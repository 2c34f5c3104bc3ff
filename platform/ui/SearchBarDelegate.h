#pragma once
// What a search bar asks and tells its delegate; every method is optional (the defaults allow).
// Called on the main thread. The platform's selectors beginning with "searchBar:" share the name
// searchBar, told apart by their arguments.

#include "platform/ui/Range.h"

#include <string>

namespace ui {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;

    virtual bool searchBarShouldBeginEditing(SearchBar* searchBar) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar* searchBar) {}
    virtual bool searchBarShouldEndEditing(SearchBar* searchBar) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar* searchBar) {}
    // Before each edit: the byte range replaced and what replaces it; false refuses it.
    virtual bool searchBar(SearchBar* searchBar, Range shouldChangeTextInRange, const std::string& replacementText)
    {
        return true;
    }
    // After each change of the text by the user (typing, deleting, the clear button).
    virtual void searchBar(SearchBar* searchBar, const std::string& textDidChange) {}
    // The return (search) key.
    virtual void searchBarSearchButtonClicked(SearchBar* searchBar) {}
    virtual void searchBarCancelButtonClicked(SearchBar* searchBar) {}
    virtual void searchBarResultsListButtonClicked(SearchBar* searchBar) {}
};

} // namespace ui
