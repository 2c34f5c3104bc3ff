#pragma once
// The pieces the catalogue screens' interface files share: the top bar, the shopping-list row
// (title, count, the whole row opening the list), an optional search button, the list, the spinner
// and the no-result line. Main thread only.

#include "core/ScreenTopBar.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <memory>

class DutyFreeScreenParts {
public:
    static constexpr double Width = 320;
    static constexpr double Height = 568;
    static constexpr double ListRowHeight = 40;

    struct Parts {
        std::shared_ptr<ui::View> root;
        std::shared_ptr<ScreenTopBar> bar;
        std::shared_ptr<ui::Label> subTitleLabel; // when asked for
        std::shared_ptr<ui::Button> searchButton; // when asked for
        std::shared_ptr<ui::Button> listButton;   // the shopping-list row
        std::shared_ptr<ui::Label> noteLabel, countProducts;
        std::shared_ptr<ui::ImageView> note;
        std::shared_ptr<ui::TableView> table;
        std::shared_ptr<ui::ActivityIndicatorView> loading;
        std::shared_ptr<ui::Label> noResultLabel;
    };
    enum Option : unsigned { None = 0, SubTitle = 1, Search = 2 };

    // A screen with the parts; the table fills what is left above `bottomSpace`.
    static Parts build(unsigned options, double bottomSpace = 0);
};
