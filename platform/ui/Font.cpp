/*
 * Turns a font name and size into a shared Pango description with its metrics already measured.
 * Every factory ends in sizedFont(), which answers from a cache keyed by name and size; on a miss
 * it takes the face from faceNamed(), which runs resolveFace() once per name to ask fontconfig.
 * Neither cache is ever emptied, so a name keeps its first face for the life of the process. The
 * caches and the Pango context are unlocked statics made on first use, which is why fonts belong
 * to one thread.
 */
#include "platform/ui/Font.h"

#include "platform/foundation/Log.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <map>
#include <set>
#include <strings.h>

namespace ui {

// The outcome of resolving one name, shared by all sizes of it. The file stays empty when
// fontconfig finds no match.
struct Font::Face {
    std::string name;
    std::string family; // resolved, installed
    std::string file;
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    PangoStyle style = PANGO_STYLE_NORMAL;
};

struct Font::Sized {
    std::shared_ptr<const Face> face;
    // Owned here and freed by the destructor, so a Sized is shared by pointer and must not be
    // copied.
    PangoFontDescription* description = nullptr;
    double ascender = 0;
    double descender = 0;
    double lineHeight = 0;

    ~Sized() { pango_font_description_free(description); }
};

namespace {

constexpr std::string_view SystemFontName = ".SystemFont";
constexpr std::string_view BoldSystemFontName = ".SystemFont-Bold";
constexpr std::string_view ItalicSystemFontName = ".SystemFont-Italic";

// The system's own typefaces are not ours to ship: each maps to an open font of a like weight.
struct Mapping {
    std::string_view name;
    // A bare pointer, so the text must live as long as the process: either a literal or an entry
    // of the set in parseName().
    const char* family;
    PangoWeight weight;
    PangoStyle style;
};
// Looked up by the exact full name. A row found here replaces everything parseName() read from the
// name.
constexpr Mapping Mappings[] = {
    {"Ardane-Bold", "DejaVu Sans Condensed", PANGO_WEIGHT_BOLD, PANGO_STYLE_NORMAL},
    {"Ardane-Medium", "DejaVu Sans Condensed", PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},
    {"Ardane-Regular", "DejaVu Sans Condensed", PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},
    {"Ardane", "DejaVu Sans Condensed", PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},
    {"Ardane-Light", "DejaVu Sans", PANGO_WEIGHT_ULTRALIGHT, PANGO_STYLE_NORMAL},
    {SystemFontName, "Liberation Sans", PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL},
    {BoldSystemFontName, "Liberation Sans", PANGO_WEIGHT_BOLD, PANGO_STYLE_NORMAL},
    {ItalicSystemFontName, "Liberation Sans", PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC},
};

// Families of the platform that have a metric twin among the open fonts.
constexpr std::pair<std::string_view, const char*> FamilyAliases[] = {
    {"Helvetica", "Liberation Sans"},   {"HelveticaNeue", "Liberation Sans"}, {"Helvetica Neue", "Liberation Sans"},
    {"Arial", "Liberation Sans"},       {"ArialMT", "Liberation Sans"},       {"Times New Roman", "Liberation Serif"},
    {"TimesNewRomanPSMT", "Liberation Serif"}, {"Courier", "Liberation Mono"}, {"Courier New", "Liberation Mono"},
};

bool containsWord(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

// "Family-BoldItalic" style names of fonts nobody mapped.
Mapping parseName(std::string_view name)
{
    // Splits at the last dash: "HelveticaNeue-BoldItalic" gives the family "HelveticaNeue",
    // aliased to Liberation Sans, and the style "BoldItalic", read as bold and italic. Without a
    // dash the whole name is the family and the style is normal.
    auto dash = name.rfind('-');
    std::string_view family = dash == std::string_view::npos ? name : name.substr(0, dash);
    std::string_view style = dash == std::string_view::npos ? std::string_view{} : name.substr(dash + 1);
    const char* resolved = nullptr;
    for (auto& [alias, target] : FamilyAliases)
        if (alias == family)
            resolved = target;
    static std::set<std::string, std::less<>> keep; // the family text must outlive the Mapping
    // Nodes of a std::set do not move, so the pointer stays valid while later families are added.
    if (!resolved)
        resolved = keep.emplace(family).first->c_str();
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    // The first match wins and case counts. "SemiBold" contains "Bold" and becomes bold, and
    // "ExtraLight" becomes plain light.
    if (containsWord(style, "Bold") || containsWord(style, "Black") || containsWord(style, "Heavy"))
        weight = PANGO_WEIGHT_BOLD;
    else if (containsWord(style, "Medium"))
        weight = PANGO_WEIGHT_MEDIUM;
    else if (containsWord(style, "Light") || containsWord(style, "Thin"))
        weight = PANGO_WEIGHT_LIGHT;
    PangoStyle slant = containsWord(style, "Italic") || containsWord(style, "Oblique") ? PANGO_STYLE_ITALIC
                                                                                        : PANGO_STYLE_NORMAL;
    return {name, resolved, weight, slant};
}

std::string fcString(FcPattern* pattern, const char* object, int index = 0)
{
    FcChar8* value = nullptr;
    // The string belongs to the pattern, so it is copied before the pattern can be destroyed. A
    // missing value gives an empty string, which answersTo() takes as the end of the list.
    if (FcPatternGetString(pattern, object, index, &value) == FcResultMatch && value)
        return reinterpret_cast<const char*>(value);
    return {};
}

// A font file may answer to several family names ("DejaVu Sans", "DejaVu Sans Condensed").
bool answersTo(FcPattern* match, const char* family)
{
    for (int i = 0;; ++i) {
        std::string name = fcString(match, FC_FAMILY, i);
        if (name.empty())
            return false;
        // Family names are compared without regard to case, so a difference in spelling "dejavu
        // sans" is not reported as a substitution.
        if (strcasecmp(name.c_str(), family) == 0)
            return true;
    }
}

// Asks fontconfig which installed family and file serve the wish.
std::shared_ptr<Font::Face> resolveFace(std::string_view name)
{
    Mapping wish = parseName(name);
    for (const Mapping& m : Mappings)
        if (m.name == name)
            wish = m;

    auto face = std::make_shared<Font::Face>();
    face->name = std::string(name);
    face->weight = wish.weight;
    face->style = wish.style;
    face->family = wish.family;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wish.family));
    // Pango weights follow the OpenType scale while fontconfig has its own: bold is 700 in the
    // first and 200 in the second.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(int(wish.weight)));
    FcPatternAddInteger(pattern, FC_SLANT, wish.style == PANGO_STYLE_NORMAL ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    // FcFontMatch() expects both substitutions to have been made: first the configured rules, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        std::string family = fcString(match, FC_FAMILY);
        face->file = fcString(match, FC_FILE);
        // Fontconfig returns its closest font even when the wished family is not installed, so
        // only the names in the match reveal a substitution. The face then takes the family really
        // found, and Pango is asked for that one.
        if (!family.empty() && !answersTo(match, wish.family)) {
            foundation::logLine("ui::Font: no installed family \"" + std::string(wish.family) + "\" for \""
                                + face->name + "\", using \"" + family + "\"");
            face->family = family;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

std::shared_ptr<const Font::Face> faceNamed(std::string_view name)
{
    // The transparent comparator lets find() take a string_view, so a hit builds no string.
    static std::map<std::string, std::shared_ptr<const Font::Face>, std::less<>> faces;
    auto it = faces.find(name);
    if (it == faces.end())
        it = faces.emplace(std::string(name), resolveFace(name)).first;
    return it->second;
}

std::shared_ptr<const Font::Sized> sizedFont(std::string_view name, double size)
{
    static std::map<std::pair<std::string, double>, std::shared_ptr<const Font::Sized>, std::less<>> cache;
    auto key = std::make_pair(std::string(name), size);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    auto sized = std::make_shared<Font::Sized>();
    sized->face = faceNamed(name);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, sized->face->family.c_str());
    pango_font_description_set_weight(d, sized->face->weight);
    pango_font_description_set_style(d, sized->face->style);
    // An absolute size is in device units and not scaled by resolution; Pango counts in 1/1024
    // units, so 20 becomes 20480.
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    sized->description = d;

    PangoFontMetrics* metrics = pango_context_get_metrics(Font::pangoContext(), d, nullptr);
    sized->ascender = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
    // Pango gives the descent as a positive distance; it is negated to lie below the baseline.
    sized->descender = -pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
    double height = pango_font_metrics_get_height(metrics) / double(PANGO_SCALE);
    // Pango reports a height of 0 when the font gives none. The line is then ascender minus
    // descender: 15 and -4 make 19.
    sized->lineHeight = height > 0 ? height : sized->ascender - sized->descender;
    pango_font_metrics_unref(metrics);

    cache.emplace(std::move(key), sized);
    return sized;
}

} // namespace

PangoContext* Font::pangoContext()
{
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        // At 72 dpi one point is one user unit, so sizes set in points and absolute sizes agree.
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
        PangoContext* ctx = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(ctx, options);
        // Pango keeps its own copy of the options, so they can be freed here.
        cairo_font_options_destroy(options);
        // Glyph positions stay fractional; rounding them to whole units would make text widths
        // jump as the size changes.
        pango_context_set_round_glyph_positions(ctx, FALSE);
        return ctx; // kept for the life of the process, with its font map
    }();
    return context;
}

Font::Font()
    : Font(systemFontOfSize(17))
{
}

Font Font::fontWithName(std::string_view name, double size)
{
    return Font(sizedFont(name, size), size);
}

Font Font::systemFontOfSize(double size)
{
    return fontWithName(SystemFontName, size);
}

Font Font::boldSystemFontOfSize(double size)
{
    return fontWithName(BoldSystemFontName, size);
}

Font Font::italicSystemFontOfSize(double size)
{
    return fontWithName(ItalicSystemFontName, size);
}

const std::string& Font::fontName() const
{
    return m_sized->face->name;
}

const std::string& Font::familyName() const
{
    return m_sized->face->family;
}

const std::string& Font::fontFile() const
{
    return m_sized->face->file;
}

Font Font::fontWithSize(double size) const
{
    // Starts from the requested name, not the resolved family, so the new size shares the same
    // cached face.
    return fontWithName(fontName(), size);
}

double Font::ascender() const
{
    return m_sized->ascender;
}

double Font::descender() const
{
    return m_sized->descender;
}

double Font::lineHeight() const
{
    return m_sized->lineHeight;
}

const PangoFontDescription* Font::pangoDescription() const
{
    // The pointer belongs to the shared Sized, so callers must not free it.
    return m_sized->description;
}

bool Font::operator==(const Font& other) const
{
    // Comparing pointers is enough because the cache returns one object per name and size. "Arial"
    // and "Helvetica" at 12 differ even though both are aliased to one family.
    return m_sized == other.m_sized;
}

} // namespace ui
