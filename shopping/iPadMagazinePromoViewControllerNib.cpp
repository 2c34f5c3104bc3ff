// The interface file "iPadMagazinePromoViewController": the magazine page at tablet size, the
// cover 360 × 480 pt centred under the bar.

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/MagazinePromoViewNib.h"

void registeriPadMagazinePromoViewControllerNib()
{
    if (ui::Nib::exists("iPadMagazinePromoViewController"))
        return;
    ui::Nib::registerBuilder("iPadMagazinePromoViewController", [](ui::Responder* owner) {
        return buildMagazinePromoView(owner, {.screen = ui::Screen::TabletSize,
                                              .cover = {204, 30, 360, 480},
                                              .editionHeight = 50,
                                              .descriptionHeight = 150,
                                              .button = {320, 50},
                                              .margin = 20,
                                              .editionFontSize = 20});
    });
}
