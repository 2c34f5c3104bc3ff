// The interface file "iPhoneMagazinePromoViewController": the magazine page at phone size, the
// cover 180 × 240 pt centred under the bar.

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "shopping/MagazinePromoViewNib.h"

void registeriPhoneMagazinePromoViewControllerNib()
{
    // Each page's constructor calls this, so only the first call registers the builder.
    if (ui::Nib::exists("iPhoneMagazinePromoViewController"))
        return;
    ui::Nib::registerBuilder("iPhoneMagazinePromoViewController", [](ui::Responder* owner) {
        // The cover's x follows from centring it on a page 320 points wide: (320 - 180) / 2 = 70.
        // It ends at 15 + 240 = 255, so a taller cover pushes into the space for what follows.
        return buildMagazinePromoView(owner, {.screen = ui::Screen::PhoneSize,
                                              .cover = {70, 15, 180, 240},
                                              .editionHeight = 40,
                                              .descriptionHeight = 100,
                                              .button = {220, 40},
                                              .margin = 10,
                                              .editionFontSize = 15});
    });
}
