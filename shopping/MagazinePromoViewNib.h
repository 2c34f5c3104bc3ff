#pragma once
// The layout the phone and tablet magazine pages share, at each device's sizes: the top bar, a
// white scroll view holding the cover (with its spinner), the edition line, the description and
// the download button, the failure line over the page and the record's spinner. Main thread only.

#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

namespace ui {
class Responder;
class View;
} // namespace ui

struct MagazinePromoViewGeometry {
    ui::Size screen;
    ui::Rect cover;          // in the scroll view
    double editionHeight;    // the edition line, below the cover
    double descriptionHeight;
    ui::Size button;
    double margin;
    double editionFontSize;
};

std::vector<std::shared_ptr<ui::View>> buildMagazinePromoView(ui::Responder* owner,
                                                              const MagazinePromoViewGeometry& geometry);
