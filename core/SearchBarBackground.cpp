/*
 * Restyles a search bar by walking its direct subviews twice, first removing, then dressing.
 */
#include "core/SearchBarBackground.h"

#include "core/TextFieldBackground.h"
#include "platform/ui/ImageView.h"

void SearchBarBackground::customizeBackgroung(ui::SearchBar& searchBar)
{
    // Loops over a list held here, as removing views changes the bar's own list.
    auto subviews = searchBar.subviews();
    for (const auto& view : subviews)
        if (dynamic_cast<ui::ImageView*>(view.get()))
            view->removeFromSuperview();
    for (const auto& view : searchBar.subviews()) {
        if (auto* field = dynamic_cast<ui::TextField*>(view.get())) {
            field->setBackground(TextFieldBackground::stratchebleBackgroundImage());
            field->setBorderStyle(ui::TextBorderStyle::None);
        }
    }
}
