#include "platform/ui/FontRegistry.h"

#include "platform/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace ui {

std::expected<void, foundation::Error> FontRegistry::registerFontFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::unexpected(foundation::Error{FontErrorDomain, FileNotFound, "no font file at " + path.string()});
    // Adds the file to the application's font set; false when fontconfig finds no face in it.
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), file))
        return std::unexpected(foundation::Error{FontErrorDomain, NotAFont, path.filename().string() + " holds no font"});
    // Pango keeps its own view of fontconfig's fonts: tell it the set changed.
    PangoFontMap* map = pango_context_get_font_map(Font::pangoContext());
    if (PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    return {};
}

} // namespace ui
