/*
 * Plays a map server for a made-up terminal with a departure and an arrival level. Fixed tables of
 * zones and places are laid out in map metres and turned once into JSON features, which the query
 * route returns and the export route draws as symbols and labels; the base map tiles are drawn
 * afresh from the building's outline and the same zones. The features set for an area, guarded by
 * a mutex, replace the built-in ones in both query and export, but leave the tiles and the
 * descriptions as they are. Drawing goes through MapCanvas, which maps metres to pixels.
 */
#include "standin/MapService.h"

#include "standin/Server.h"

#include <httplib.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <tuple>

namespace standin {

namespace {

using json = nlohmann::json;
using Area = MapService::Area;
using Envelope = MapService::Envelope;

// These words end up in the service paths and have to stay the two that the route patterns accept;
// areaOf is the way back.
const char* areaName(Area area)
{
    return area == Area::Departure ? "Departure" : "Arrival";
}

// --- The terminal's places --------------------------------------------------------------------

struct Named {
    // The number that features carry; the layer description pairs it with the two names so that a
    // client can show it in either language.
    int code;
    const char* norwegian;
    const char* english;
};

// Subcategories of both areas; 12, 32 and 33 are the groups a search shows expandable.
constexpr Named Subcategories[] = {
    {10, "Butikk", "Shop"},           {11, "Kafé", "Café"},
    {12, "Toaletter", "Toilets"},     {13, "Restaurant", "Restaurant"},
    {14, "Bar", "Bar"},               {15, "Taxfree", "Duty free"},
    {16, "Informasjon", "Information"}, {17, "Sikkerhetskontroll", "Security check"},
    {18, "Innsjekking", "Check-in"},  {19, "Bagasjebånd", "Baggage belt"},
    {20, "Lounge", "Lounge"},         {21, "Heis", "Lift"},
    {22, "Gate", "Gate"},             {23, "Apotek", "Pharmacy"},
    {24, "Taxi", "Taxi"},             {25, "Tog", "Train"},
    {26, "Buss", "Bus"},              {27, "Leiebil", "Car rental"},
    {28, "Hittegods", "Lost property"}, {30, "Stellerom", "Baby care"},
    {32, "Minibank", "Cash machine"}, {33, "Ladepunkt", "Charging point"},
    {34, "Bussgate", "Bus gate"},
};

// The region serves twice: addSpread lays the zone's places out inside it, and drawBaseMap tints
// the floor around it. Moving a zone therefore moves both.
struct Zone {
    Named name;
    Envelope region;
};

// The zones of each area and where in the terminal they lie.
const std::vector<Zone> DepartureZones = {
    {{1, "Avgangshallen", "Departure hall"}, {1975, 12845, 2245, 12885}},
    {{2, "Innland (A)", "Domestic (A)"}, {1730, 12900, 1950, 12920}},
    {{3, "Schengen (B)", "Schengen (B)"}, {2096, 13000, 2120, 13220}},
    {{4, "Internasjonalt (C)", "International (C)"}, {2270, 12900, 2490, 12920}},
    {{5, "Torget", "The Plaza"}, {1975, 12905, 2245, 12980}},
};
// The codes go on from the departure zones, so a zone code alone also tells the area. The two
// halls use the same rectangles as the plaza and the departure hall, one floor apart.
const std::vector<Zone> ArrivalZones = {
    {{6, "Bagasjehallen", "Baggage hall"}, {1975, 12905, 2245, 12980}},
    {{7, "Ankomsthallen", "Arrival hall"}, {1975, 12845, 2245, 12885}},
    {{8, "Utenfor terminalen", "Outside the terminal"}, {1980, 12790, 2240, 12806}},
};

const std::vector<Zone>& zonesOf(Area area)
{
    return area == Area::Departure ? DepartureZones : ArrivalZones;
}

// A place before it becomes a feature, with x and y in map metres. A missing alias, zone or infoId
// is published as null.
struct Place {
    std::string norwegian, english;
    std::optional<std::string> alias; // the same "|"-separated search names in both languages
    int subcategory;
    std::optional<int> zone;
    std::optional<int> infoId;
    double x = 0, y = 0;
};

// A place spread over its zone: the k-th of n along the zone's longer side, in two rows.
struct Spread {
    // One row of the tables below. A null alias means no search names, and a row without a zone is
    // put on the plaza or in the baggage hall without claiming to belong there.
    const char* norwegian;
    const char* english;
    const char* alias;
    int subcategory;
    std::optional<int> zone;
    std::optional<int> infoId;
    // Where it stands when not spread evenly.
    std::optional<std::pair<double, double>> at = std::nullopt;
};

// The baggage belts of the arrival level, drawn on its base map at their places.
constexpr int BeltCount = 6;
// Belts count from 0 here but from 1 in their names, so "Belt 1" stands at x 1999 and "Belt 6" at
// 1999 + 5 * 42 = 2209. Both the places and the drawn loops take their position from here, which
// keeps each symbol on its belt.
std::pair<double, double> beltCentre(int belt)
{
    return {1999 + belt * 42.0, 12960};
}

// Gates A (domestic, west pier), B (Schengen, north pier) and C (international, east pier), 1-24
// each, odd numbers on one side of the pier; and two bus gates per pier at its root.
void addGates(std::vector<Place>& places)
{
    for (char pier : {'A', 'B', 'C'}) {
        const int zone = pier == 'A' ? 2 : pier == 'B' ? 3 : 4;
        for (int number = 1; number <= 24; ++number) {
            // Gates 1 and 2 share pair 0, 3 and 4 pair 1, up to 23 and 24 in pair 11. The two of a
            // pair face each other across the pier.
            const int pair = (number - 1) / 2;
            const bool odd = number % 2 == 1;
            Place gate;
            gate.norwegian = gate.english = pier + std::to_string(number);
            // Every twelfth gate carries no search names.
            if (number % 12 != 0)
                gate.alias = gate.norwegian + "|" + pier + " " + std::to_string(number);
            gate.subcategory = MapService::GateSubcategory;
            gate.zone = zone;
            if (pier == 'B') {
                // Both columns lie 6 metres inside the walls of PierB, x 2086 to 2130. The pairs
                // run north from y 13005 to 13005 + 19 * 11 = 13214.
                gate.x = odd ? 2092 : 2124;
                gate.y = 13005 + 19.0 * pair;
            } else {
                // The distance from the main building's wall: 15 metres for the first pair, 235
                // for the last. Pier A runs west from x 1960 and pier C east from x 2260, so gate
                // numbers grow away from the building on both. drawBaseMap repeats these formulas
                // for the stand lines.
                const double along = 15 + 20.0 * pair;
                gate.x = pier == 'A' ? 1960 - along : 2260 + along;
                gate.y = odd ? 12926 : 12894;
            }
            places.push_back(std::move(gate));
        }
        // Bus gates stand in the main building at the pier's root.
        for (int number : {30, 31}) {
            const int second = number - 30;
            Place bus;
            bus.norwegian = bus.english = pier + std::to_string(number);
            bus.alias = bus.norwegian + "|" + pier + " " + std::to_string(number);
            bus.subcategory = MapService::BusGateSubcategory;
            // The bus gate keeps its pier's zone although it stands outside that zone's region, so
            // the zone follows the gate's letter and not its position.
            bus.zone = zone;
            // Piers A and C have their two bus gates one above the other, at y 12900 and 12924;
            // pier B has them side by side, at x 2075 and 2139.
            bus.x = pier == 'A' ? 1975 : pier == 'B' ? 2075 + 64 * second : 2245;
            bus.y = pier == 'B' ? 12982 : 12900 + 24 * second;
            places.push_back(std::move(bus));
        }
    }
}

// Searches the zones of one area only, so an arrival code looked up for departures gives null. The
// pointer refers into the constant tables and stays valid.
const Zone* zoneNamed(Area area, int code)
{
    for (const Zone& zone : zonesOf(area))
        if (zone.name.code == code)
            return &zone;
    return nullptr;
}

// Turns table rows into places in the order given. That order decides both the slot within the
// zone and, later, the feature's id.
void addSpread(std::vector<Place>& places, Area area, std::initializer_list<Spread> spreads)
{
    // Count per zone first, so each zone's places share its length evenly.
    std::map<int, int> counts, placed;
    for (const Spread& spread : spreads)
        ++counts[spread.zone.value_or(0)];
    for (const Spread& spread : spreads) {
        // Places without a zone are counted under 0, which no zone uses, so they don't take slots
        // from the plaza's own places.
        const int key = spread.zone.value_or(0);
        // A place without a zone stands on the plaza of its floor.
        const Zone* zone = zoneNamed(area, spread.zone.value_or(area == Area::Departure ? 5 : 6));
        // The fallback rectangle covers a code that the area doesn't have; it equals the plaza's.
        const Envelope r = zone ? zone->region : Envelope{1975, 12905, 2245, 12980};
        // A row with a fixed position still counts and uses up a slot, so giving one a position
        // leaves the others of its zone where they were.
        const int k = placed[key]++;
        // The middle of the k-th of n equal parts. The two departure lifts have no zone, so n is 2
        // and the shares are 0.25 and 0.75: x is 1975 + 0.25 * 270 = 2042.5 and then 2177.5.
        const double share = (k + 0.5) / counts[key];
        // The B zone is 24 metres wide and 220 high, so its places spread along y; the other zones
        // are wider than high and spread along x.
        const bool wide = r.xmax - r.xmin >= r.ymax - r.ymin;
        // Neighbours alternate between the two rows, which gives their labels more room. The extra
        // 0.1 keeps places without a zone off the rows of the zone they share: the first lift
        // stands at y 12905 + 0.4 * 75 = 12935, between the plaza's rows at 12927.5 and 12957.5.
        const double row = (k % 2 == 0 ? 0.3 : 0.7) + (spread.zone ? 0.0 : 0.1);
        Place place;
        place.norwegian = spread.norwegian;
        place.english = spread.english;
        if (spread.alias)
            place.alias = spread.alias;
        place.subcategory = spread.subcategory;
        place.zone = spread.zone;
        place.infoId = spread.infoId;
        place.x = wide ? r.xmin + share * (r.xmax - r.xmin) : r.xmin + row * (r.xmax - r.xmin);
        place.y = wide ? r.ymin + row * (r.ymax - r.ymin) : r.ymin + share * (r.ymax - r.ymin);
        // A given position wins over the computed one.
        if (spread.at)
            std::tie(place.x, place.y) = *spread.at;
        places.push_back(std::move(place));
    }
}

std::vector<Place> departurePlaces()
{
    std::vector<Place> places;
    // The gates go first and take the first 3 * 26 = 78 ids, 1001 to 1078, so the first check-in
    // row gets 1079. A row added in the middle shifts the ids of all that follow it.
    addGates(places);
    const std::nullopt_t none = std::nullopt;
    addSpread(places, Area::Departure, {
        {"Innsjekking A", "Check-in A", "Innsjekk A|Check-in A", 18, 1, none},
        {"Innsjekking B", "Check-in B", "Innsjekk B|Check-in B", 18, 1, none},
        {"Innsjekking C", "Check-in C", "Innsjekk C|Check-in C", 18, 1, none},
        {"Innsjekking D", "Check-in D", "Innsjekk D|Check-in D", 18, 1, none},
        {"Informasjon", "Information", "Info|Skranke", 16, 1, none},
        {"Hittegods", "Lost property", nullptr, 28, 1, 101},
        {"Toalett avgangshallen", "Toilets departure hall", "WC", 12, 1, none},
        {"Minibank avgangshallen", "Cash machine departure hall", "ATM", 32, 1, none},
        {"Sikkerhetskontroll", "Security check", "Security", 17, 1, none},
        {"Taxfree Avgang", "Duty Free Departures", "Tax free|Duty free", 15, 5, 102},
        {"Fjellbokhandelen", "Fjellbokhandelen", "Bøker|Books", 10, 5, 103},
        {"Nordlys Design", "Nordlys Design", nullptr, 10, 5, 104},
        {"Kystkaffe", "Kystkaffe", "Kaffe|Coffee", 11, 5, 105},
        {"Bryggen Bistro", "Bryggen Bistro", "Mat|Food", 13, 5, 106},
        {"Apotek", "Pharmacy", nullptr, 23, 5, 107},
        {"Toalett torget", "Toilets plaza", "WC", 12, 5, none},
        {"Toalett torget øst", "Toilets plaza east", "WC", 12, 5, none},
        {"Stellerom torget", "Baby care plaza", nullptr, 30, 5, none},
        {"Minibank torget", "Cash machine plaza", "ATM", 32, 5, none},
        {"Ladepunkt torget", "Charging point plaza", "Lading|USB", 33, 5, none},
        {"Ladepunkt torget øst", "Charging point plaza east", "Lading|USB", 33, 5, none},
        {"Vaffelhjørnet", "Vaffelhjørnet", "Vafler|Waffles", 11, 2, 108},
        {"Kiosk Innland", "Kiosk Domestic", "Kiosk|Aviser", 10, 2, 109},
        {"Toalett A", "Toilets A", "WC", 12, 2, none},
        {"Ladepunkt A", "Charging point A", "Lading|USB", 33, 2, none},
        {"Kystkaffe B", "Kystkaffe B", "Kaffe|Coffee", 11, 3, 110},
        {"Fjordlounge", "Fjord Lounge", "Lounge", 20, 3, none},
        {"Toalett B", "Toilets B", "WC", 12, 3, none},
        {"Minibank B", "Cash machine B", "ATM", 32, 3, none},
        {"Ladepunkt B", "Charging point B", "Lading|USB", 33, 3, none},
        {"Skylounge Bar", "Skylounge Bar", nullptr, 14, 4, 111},
        {"Taxfree C", "Duty Free C", "Tax free|Duty free", 15, 4, 112},
        {"Toalett C", "Toilets C", "WC", 12, 4, none},
        {"Minibank C", "Cash machine C", "ATM", 32, 4, none},
        {"Ladepunkt C", "Charging point C", "Lading|USB", 33, 4, none},
        {"Stellerom C", "Baby care C", nullptr, 30, 4, none},
        {"Heis torget", "Lift plaza", nullptr, 21, none, none},
        {"Heis B", "Lift B", nullptr, 21, none, none},
    });
    return places;
}

std::vector<Place> arrivalPlaces()
{
    std::vector<Place> places;
    const std::nullopt_t none = std::nullopt;
    // There are no gates on this level, so the first belt gets the first id. All rows of zone 6
    // carry fixed positions, because the belts take up most of the baggage hall; a new one without
    // a position would be spread over them.
    addSpread(places, Area::Arrival, {
        {"Bånd 1", "Belt 1", "1|Bagasje 1|Baggage 1", 19, 6, none, beltCentre(0)},
        {"Bånd 2", "Belt 2", "2|Bagasje 2|Baggage 2", 19, 6, none, beltCentre(1)},
        {"Bånd 3", "Belt 3", "3|Bagasje 3|Baggage 3", 19, 6, none, beltCentre(2)},
        {"Bånd 4", "Belt 4", "4|Bagasje 4|Baggage 4", 19, 6, none, beltCentre(3)},
        {"Bånd 5", "Belt 5", "5|Bagasje 5|Baggage 5", 19, 6, none, beltCentre(4)},
        {"Bånd 6", "Belt 6", "6|Bagasje 6|Baggage 6", 19, 6, none, beltCentre(5)},
        {"Taxfree Ankomst", "Duty Free Arrivals", "Tax free|Duty free", 15, 6, 121, std::pair(2005.0, 12918.0)},
        {"Toalett bagasjehallen", "Toilets baggage hall", "WC", 12, 6, none, std::pair(2070.0, 12918.0)},
        {"Informasjon", "Information", "Info|Skranke", 16, 7, none},
        {"Hittegods", "Lost property", nullptr, 28, 7, 122},
        {"Leiebil", "Car rental", "Bil|Car", 27, 7, 123},
        {"Kystkaffe Ankomst", "Kystkaffe Arrivals", "Kaffe|Coffee", 11, 7, 124},
        {"Kiosk Ankomst", "Kiosk Arrivals", "Kiosk|Aviser", 10, 7, 125},
        {"Toalett ankomsthallen", "Toilets arrival hall", "WC", 12, 7, none},
        {"Toalett ankomsthallen vest", "Toilets arrival hall west", "WC", 12, 7, none},
        {"Minibank ankomsthallen", "Cash machine arrival hall", "ATM", 32, 7, none},
        {"Minibank bagasjehallen", "Cash machine baggage hall", "ATM", 32, 6, none, std::pair(2140.0, 12918.0)},
        {"Ladepunkt ankomsthallen", "Charging point arrival hall", "Lading|USB", 33, 7, none},
        {"Ladepunkt bagasjehallen", "Charging point baggage hall", "Lading|USB", 33, 6, none, std::pair(2210.0, 12918.0)},
        {"Stellerom ankomsthallen", "Baby care arrival hall", nullptr, 30, 7, none},
        {"Taxi", "Taxi", "Drosje|Cab", 24, 8, none},
        {"Tog", "Train", "Jernbane|Rail", 25, 8, none},
        {"Buss", "Bus", "Flybuss|Coach", 26, 8, none},
        {"Heis ankomsthallen", "Lift arrival hall", nullptr, 21, none, none},
    });
    return places;
}

json orNull(const std::optional<std::string>& value)
{
    // A missing value stays in the feature as null instead of being left out, so that every
    // built-in feature has the same keys.
    return value ? json(*value) : json(nullptr);
}

json orNull(const std::optional<int>& value)
{
    return value ? json(*value) : json(nullptr);
}

json featuresOfPlaces(const std::vector<Place>& places, int firstId)
{
    // Ids are handed out by position in the list, starting at firstId.
    json features = json::array();
    int id = firstId;
    for (const Place& place : places) {
        json attributes = {{"POIID", id++}};
        // Each attribute exists once per language, but only the names differ: aliases, codes and
        // infoId are written twice with the same value.
        for (const char* postfix : {"NORSK", "ENGELSK"}) {
            const std::string p = postfix;
            attributes["NAVN_" + p] = p == "NORSK" ? place.norwegian : place.english;
            attributes["ALIAS_LISTE_" + p] = orNull(place.alias);
            attributes["SUB_KATEGORI_" + p] = place.subcategory;
            attributes["OMRADE_" + p] = orNull(place.zone);
            attributes["INFOID_" + p] = orNull(place.infoId);
        }
        // Rounds to hundredths of a metre, so a third such as 2270 + 220 / 12 = 2288.3333 is
        // published as 2288.33.
        features.push_back({{"attributes", std::move(attributes)},
                            {"geometry", {{"x", std::round(place.x * 100) / 100}, {"y", std::round(place.y * 100) / 100}}}});
    }
    return features;
}

// Takes a span, so the fixed subcategory table and the zone names gathered in a vector both fit.
json codedValues(std::span<const Named> values, bool norwegian)
{
    json list = json::array();
    for (const Named& value : values)
        list.push_back({{"code", value.code}, {"name", norwegian ? value.norwegian : value.english}});
    return list;
}

json envelopeJson(const Envelope& e)
{
    return {{"xmin", e.xmin}, {"ymin", e.ymin}, {"xmax", e.xmax}, {"ymax", e.ymax},
            {"spatialReference", {{"wkid", MapService::SpatialReference}}}};
}

// --- Drawing -------------------------------------------------------------------------------------

struct Rgb {
    // Channels run from 0 to 255; set divides them down to cairo's 0 to 1.
    double r, g, b;
};

void set(cairo_t* cr, Rgb c, double alpha = 1)
{
    cairo_set_source_rgba(cr, c.r / 255, c.g / 255, c.b / 255, alpha);
}

void rect(cairo_t* cr, const Envelope& e)
{
    // Only adds to the current path. Callers gather several rectangles and then fill or stroke
    // them in one go.
    cairo_rectangle(cr, e.xmin, e.ymin, e.xmax - e.xmin, e.ymax - e.ymin);
}

// A canvas of `width` × `height` pixels whose user space is the map's: x right, y up, metres.
// `pixelsPerPoint` (the asked dots per inch over 96) sizes the symbols and labels.
class MapCanvas {
public:
    // The box must have a width and a height above zero, since both are divided by; the export
    // route checks this before it gets here.
    MapCanvas(const Envelope& box, int width, int height, double pixelsPerPoint = 1)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
        , m_cr(cairo_create(m_surface))
        , m_metresPerPixel((box.xmax - box.xmin) / width)
        , m_pixelsPerPoint(pixelsPerPoint)
    {
        // Points are translated first and then scaled, the reverse of the order of the calls. With
        // a box from 0 to 100 by 0 to 50 on 200 by 100 pixels, (0, 50) lands on pixel (0, 0) and
        // (100, 0) on (200, 100). The negative factor turns the map's upward y into the image's
        // downward one.
        cairo_scale(m_cr, width / (box.xmax - box.xmin), -height / (box.ymax - box.ymin));
        cairo_translate(m_cr, -box.xmin, -box.ymax);
    }
    ~MapCanvas()
    {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // The canvas owns both cairo handles and frees them in its destructor, so a copy would free
    // them a second time.
    MapCanvas(const MapCanvas&) = delete;
    MapCanvas& operator=(const MapCanvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    // Map units of `pixels` pixels: for lines and symbols that keep their size at every level.
    double px(double pixels) const { return pixels * m_metresPerPixel; }
    // Map units of `points` points at the asked resolution.
    double pt(double points) const { return px(points * m_pixelsPerPoint); }
    double metresPerPixel() const { return m_metresPerPixel; }

    std::string png()
    {
        // Finishes pending drawing before the surface's pixels are read.
        cairo_surface_flush(m_surface);
        std::string bytes;
        cairo_surface_write_to_png_stream(
            m_surface,
            [](void* closure, const unsigned char* data, unsigned int length) {
                // cairo delivers the PNG in several pieces, which are joined in order.
                static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
                return CAIRO_STATUS_SUCCESS;
            },
            &bytes);
        return bytes;
    }

private:
    // Members are initialised in this order, and the context is created from the surface, so the
    // surface has to stay first.
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    // Measured along x. Tiles are square in both pixels and metres, so there it holds for y as
    // well.
    double m_metresPerPixel;
    double m_pixelsPerPoint;
};

// Each pier shares one edge with the main building: A at x 1960, C at x 2260 and B at y 12990. The
// gate positions in addGates and the zone regions are written as plain numbers inside these
// outlines, so they have to move together with them.
constexpr Envelope MainBuilding{1960, 12835, 2260, 12990};
constexpr Envelope PierA{1720, 12888, 1960, 12932};
constexpr Envelope PierB{2086, 12990, 2130, 13230};
constexpr Envelope PierC{2260, 12888, 2500, 12932};

void drawBaseMap(MapCanvas& canvas, Area area)
{
    // Later shapes cover earlier ones, so the order runs from the ground up: grass, apron, road,
    // parking, stand lines, walls, floors, zones and details.
    cairo_t* cr = canvas.cr();
    // Grass around everything, the apron airside, the road and car parks landside.
    set(cr, {214, 224, 206});
    // Fills the whole canvas, so a tile away from the terminal is still opaque.
    cairo_paint(cr);
    set(cr, {198, 201, 205});
    rect(cr, {1600, 12830, 2640, 13400});
    cairo_fill(cr);
    set(cr, {150, 156, 162});
    rect(cr, {1600, 12772, 2640, 12812});
    cairo_fill(cr);
    set(cr, {222, 224, 227});
    // Six car parks of 110 metres with gaps of 20, starting at x 1720, 1850 and so on to 2370; the
    // next start, 2500, ends the loop.
    for (double x = 1720; x < 2500; x += 130)
        rect(cr, {x, 12660, x + 110, 12755});
    cairo_fill(cr);
    set(cr, {255, 255, 255});
    // The width goes through px because user space is in metres: a plain 1 would draw a line one
    // metre wide, thick on close levels and vanishing on far ones.
    cairo_set_line_width(cr, canvas.px(1));
    for (double x = 1720; x < 2500; x += 130)
        for (double bay = x + 5; bay < x + 110; bay += 5) {
            cairo_move_to(cr, bay, 12662);
            cairo_line_to(cr, bay, 12680);
            cairo_move_to(cr, bay, 12735);
            cairo_line_to(cr, bay, 12753);
        }
    cairo_stroke(cr);

    // Yellow lead-in lines of the aircraft stands along the piers.
    set(cr, {232, 196, 40});
    cairo_set_line_width(cr, canvas.px(1.5));
    for (int pair = 0; pair < 12; ++pair) {
        // The same steps as in addGates, so each line starts at the wall beside its gate and runs
        // 45 metres out onto the apron.
        const double along = 15 + 20.0 * pair;
        for (double x : {1960 - along, 2260 + along}) {
            cairo_move_to(cr, x, PierA.ymax);
            cairo_line_to(cr, x, PierA.ymax + 45);
            cairo_move_to(cr, x, PierA.ymin);
            cairo_line_to(cr, x, PierA.ymin - 45);
        }
        const double y = 13005 + 19.0 * pair;
        cairo_move_to(cr, PierB.xmin, y);
        cairo_line_to(cr, PierB.xmin - 45, y);
        cairo_move_to(cr, PierB.xmax, y);
        cairo_line_to(cr, PierB.xmax + 45, y);
    }
    cairo_stroke(cr);

    // The building as one shape: walls first, then the floors over their inner half, so the
    // joints between the main building and the piers leave no wall.
    const bool departure = area == Area::Departure;
    // Walls are stroked and floors filled as two separate passes over all four parts. Finishing
    // one part at a time would leave a neighbour's wall across the openings to the piers.
    const Envelope parts[] = {MainBuilding, PierA, PierB, PierC};
    set(cr, {96, 102, 110});
    cairo_set_line_width(cr, canvas.px(3));
    for (const Envelope& part : parts)
        rect(cr, part);
    cairo_stroke(cr);
    set(cr, departure ? Rgb{244, 241, 234} : Rgb{238, 240, 236});
    for (const Envelope& part : parts)
        rect(cr, part);
    cairo_fill(cr);
    for (const Zone& zone : zonesOf(area)) {
        // Zone 8 lies outdoors, between y 12790 and 12806 on the road, and gets no floor.
        if (zone.name.code == 8)
            continue;
        const Envelope& r = zone.region;
        set(cr, departure ? (zone.name.code == 1 ? Rgb{239, 228, 206} : Rgb{226, 236, 242})
                          : (zone.name.code == 6 ? Rgb{232, 228, 240} : Rgb{239, 228, 206}));
        // The region bounds where places stand, so the tint reaches 5 metres further. The tinted
        // floors still end at least 5 metres inside the walls, leaving a strip of plain floor
        // around them.
        rect(cr, {r.xmin - 5, r.ymin - 5, r.xmax + 5, r.ymax + 5});
        cairo_fill(cr);
    }
    set(cr, {120, 126, 132});
    if (departure) {
        // The security line between the landside hall and the plaza.
        cairo_set_line_width(cr, canvas.px(2));
        // Runs midway through the gap between the two tints: the hall's ends at 12885 + 5 = 12890
        // and the plaza's begins at 12905 - 5 = 12900.
        cairo_move_to(cr, MainBuilding.xmin, 12895);
        cairo_line_to(cr, MainBuilding.xmax, 12895);
        cairo_stroke(cr);
    } else {
        // Baggage belts: long loops in the baggage hall.
        cairo_set_line_width(cr, canvas.px(1));
        for (int belt = 0; belt < BeltCount; ++belt) {
            const auto [x, y] = beltCentre(belt);
            // Each belt is 8 metres wide and 44 long. With centres 42 metres apart, 34 metres of
            // floor remain between two of them.
            rect(cr, {x - 4, y - 22, x + 4, y + 22});
            set(cr, {170, 170, 178});
            // Keeps the path for the outline; a plain fill would clear it and leave the stroke
            // nothing to draw.
            cairo_fill_preserve(cr);
            set(cr, {100, 100, 110});
            cairo_stroke(cr);
        }
    }
}

Rgb symbolColour(int subcategory)
{
    switch (subcategory) {
    case MapService::GateSubcategory:
    case MapService::BusGateSubcategory: return {36, 120, 170};
    case 10: case 15: case 23: return {124, 41, 82};
    case 11: case 13: case 14: return {214, 120, 36};
    case 12: case 30: return {110, 110, 120};
    // Also the colour for features without a readable subcategory, which drawPlaces passes as 0.
    default: return {52, 140, 96};
    }
}

// The boxes of the labels drawn so far, in pixels.
class LabelBoxes {
public:
    // Takes the box of `text` set at the current point of `cr`'s text space, unless it meets one
    // already taken.
    bool place(cairo_t* cr, const std::string& text)
    {
        cairo_text_extents_t extents;
        // The extents are relative to the text's origin in the current user space, so the caller
        // has to set the transform and font size before asking.
        cairo_text_extents(cr, text.c_str(), &extents);
        double x0 = extents.x_bearing, y0 = extents.y_bearing;
        double x1 = x0 + extents.width, y1 = y0 + extents.height;
        // Compares in pixels, which stay the same from label to label, while the text space moves
        // with each place.
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        // Puts the corners in order whichever way the axes run.
        const Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        for (const Box& taken : m_taken)
            if (box.x0 < taken.x1 && taken.x0 < box.x1 && box.y0 < taken.y1 && taken.y0 < box.y1)
                return false;
        // The first label to claim a spot keeps it, so the order of the features decides which
        // names survive where places crowd.
        m_taken.push_back(box);
        return true;
    }

private:
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> m_taken;
};

// Draws the asked layers over an otherwise transparent canvas. The features may come from
// setFeatures, so their shape is tested here and not taken for granted.
void drawPlaces(MapCanvas& canvas, const json& features, const std::vector<int>& layers)
{
    cairo_t* cr = canvas.cr();
    LabelBoxes labels;
    auto shows = [&layers](int id) { return std::find(layers.begin(), layers.end(), id) != layers.end(); };
    // If both label layers are asked for, the Norwegian names win; labels are drawn in one
    // language per image.
    const char* labelKey = shows(MapService::NorwegianLabelsLayer) ? "NAVN_NORSK"
                         : shows(MapService::EnglishLabelsLayer)   ? "NAVN_ENGELSK"
                                                                   : nullptr;
    // Labels only where they can be read: from a quarter metre per pixel down.
    if (canvas.metresPerPixel() > 0.25)
        labelKey = nullptr;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (const json& feature : features) {
        // setFeatures checks no more than that the features form an array, so an entry may be
        // something other than an object. An entry without a geometry object is passed over.
        const json* geometry = feature.is_object() && feature.contains("geometry") ? &feature["geometry"] : nullptr;
        if (!geometry || !geometry->is_object() || !(*geometry)["x"].is_number() || !(*geometry)["y"].is_number())
            continue;
        const double x = (*geometry)["x"], y = (*geometry)["y"];
        // The feature is known to be an object by now; value would throw on another type. Without
        // attributes the place still gets its symbol.
        const json attributes = feature.value("attributes", json::object());
        const int subcategory = attributes.is_object() && attributes.value("SUB_KATEGORI_NORSK", json()).is_number_integer()
                                    ? attributes["SUB_KATEGORI_NORSK"].get<int>()
                                    : 0;
        // Symbols and labels are separate layers, so an export can show names without dots or dots
        // without names.
        if (shows(MapService::PlacesLayer)) {
            // The radius is in points, so a symbol keeps its size on screen at every zoom and
            // grows with the asked resolution.
            cairo_arc(cr, x, y, canvas.pt(6), 0, 2 * M_PI);
            set(cr, symbolColour(subcategory));
            cairo_fill_preserve(cr);
            set(cr, {255, 255, 255});
            cairo_set_line_width(cr, canvas.pt(1.5));
            cairo_stroke(cr);
        }
        if (labelKey && attributes.is_object() && attributes.value(labelKey, json()).is_string()) {
            const std::string text = attributes[labelKey];
            // Text in points: undo the map's flip for the glyphs.
            cairo_save(cr);
            // The text starts 9 points right of the centre, clear of the symbol, which reaches 6
            // points plus half its 1.5 point outline. The map's y points up, so subtracting 4
            // points lowers the baseline and centres the text roughly on the symbol.
            cairo_translate(cr, x + canvas.pt(9), y - canvas.pt(4));
            // From here one unit is one point with y pointing down, so the font size and line
            // width below are plain points.
            cairo_scale(cr, canvas.pt(1), -canvas.pt(1));
            cairo_set_font_size(cr, 11);
            // As map servers do, a label that would cover one already placed is left out.
            if (!labels.place(cr, text)) {
                // Each save needs its restore; without this one, the shift and scale would carry
                // over to the next place.
                cairo_restore(cr);
                continue;
            }
            cairo_move_to(cr, 0, 0);
            // Taken as a path so that it can be both outlined and filled. The pale outline goes
            // first and the dark letters on top, which keeps names readable over lines and floors.
            cairo_text_path(cr, text.c_str());
            set(cr, {255, 255, 255}, 0.9);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke_preserve(cr);
            set(cr, {40, 44, 52});
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

// --- Requests ------------------------------------------------------------------------------------

void answerJson(httplib::Response& response, const json& body, int status = 200)
{
    response.status = status;
    response.set_content(body.dump(), "application/json; charset=utf-8");
}

void answerError(httplib::Response& response, int status, const std::string& message)
{
    // The code is given twice, in the body and as the HTTP status, so a client can go by either.
    answerJson(response, {{"error", {{"code", status}, {"message", message}, {"details", json::array()}}}}, status);
}

// Matches the exact spelling. The route patterns let only these two names through, which is why
// the handlers dereference the result without a test.
std::optional<Area> areaOf(std::string_view name)
{
    if (name == "Departure")
        return Area::Departure;
    if (name == "Arrival")
        return Area::Arrival;
    return std::nullopt;
}

std::optional<int> number(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partly numeric text such as "12a", an empty one and a value beyond int all give nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "a,b,c,d" as numbers; nullopt unless exactly `count` of them.
std::optional<std::vector<double>> numbers(const std::string& text, std::size_t count)
{
    std::vector<double> values;
    // The loop also runs when start equals the size, so a trailing comma leaves an empty last
    // item. It fails to parse, and "1,2," is refused instead of being read as two numbers. The
    // empty text fails the same way.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        double value = 0;
        auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // from_chars also reads "inf" and "nan", which would pass or upset the range checks that
        // follow.
        if (error != std::errc() || stop != text.data() + end || !std::isfinite(value))
            return std::nullopt;
        values.push_back(value);
        start = end + 1;
    }
    if (values.size() != count)
        return std::nullopt;
    return values;
}

// "show:1,0" as the layers shown; the places and Norwegian labels when the parameter is missing.
std::optional<std::vector<int>> shownLayers(const httplib::Request& request)
{
    if (!request.has_param("layers"))
        return std::vector<int>{MapService::PlacesLayer, MapService::NorwegianLabelsLayer};
    const std::string text = request.get_param_value("layers");
    if (!text.starts_with("show:"))
        return std::nullopt;
    // A bare "show:" is accepted and leaves this list empty, which draws a fully transparent
    // image.
    std::vector<int> layers;
    for (std::string_view rest = std::string_view(text).substr(5); !rest.empty();) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        auto id = number(rest.substr(0, comma));
        // One unknown or unreadable id spoils the whole list, so the request is answered with an
        // error and not with part of the layers.
        if (!id || (*id != MapService::PlacesLayer && *id != MapService::NorwegianLabelsLayer
                    && *id != MapService::EnglishLabelsLayer))
            return std::nullopt;
        layers.push_back(*id);
        // After the last item there is no comma to skip, and removing more than what is left would
        // be undefined.
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return layers;
}

// The attributes named in "outFields" ("*" for all).
json selectedFields(const json& attributes, const std::string& outFields)
{
    // A missing "outFields" arrives here as an empty text and counts as all fields.
    if (outFields.empty() || outFields == "*" || !attributes.is_object())
        return attributes;
    json selected = json::object();
    for (std::size_t start = 0; start <= outFields.size();) {
        const std::size_t end = std::min(outFields.find(',', start), outFields.size());
        const std::string name = outFields.substr(start, end - start);
        // Names that the feature doesn't have are skipped without an error. They are compared as
        // written, spaces included.
        if (attributes.contains(name))
            selected[name] = attributes[name];
        start = end + 1;
    }
    return selected;
}

constexpr const char* Services = R"(/qxagis/rest/services/)";
// The parentheses capture the area as the first group, so numbers added by a route start at the
// second.
constexpr const char* BaseMapService = R"(Basemap/BaseMap_Cache_(Departure|Arrival)/MapServer)";
constexpr const char* PlacesService = R"(Poi/POI_(Departure|Arrival)/MapServer)";

std::string pattern(const char* service, const char* rest = "")
{
    return std::string(Services) + service + rest;
}

} // namespace

MapService::MapService(Server& server)
{
    server.onPattern(Server::Method::Get, pattern(BaseMapService),
                     [](const httplib::Request& request, httplib::Response& response) {
                         answerJson(response, baseMapDescription(*areaOf(request.matches[1].str())));
                     });
    server.onPattern(Server::Method::Get, pattern(BaseMapService, R"(/tile/(\d+)/(\d+)/(\d+))"),
                     [](const httplib::Request& request, httplib::Response& response) {
                         // The pattern puts no limit on the digits, so a number too large for int
                         // gives nullopt here and ends as a missing tile.
                         const auto level = number(request.matches[2].str());
                         const auto row = number(request.matches[3].str());
                         const auto column = number(request.matches[4].str());
                         std::string png = level && row && column ? tile(*areaOf(request.matches[1].str()), *level, *row, *column)
                                                                  : std::string();
                         // tile answers a level outside the cache with empty bytes, which share
                         // this 404 with unreadable numbers.
                         if (png.empty())
                             return answerError(response, 404, "Tile not found");
                         response.set_content(std::move(png), "image/png");
                     });
    server.onPattern(Server::Method::Get, pattern(PlacesService),
                     [](const httplib::Request& request, httplib::Response& response) {
                         answerJson(response, placesDescription(*areaOf(request.matches[1].str())));
                     });
    // This route and the query route read the features set on the instance, so they capture
    // `this`, and the service has to live as long as the server can call them. The other routes
    // need only static functions.
    server.onPattern(Server::Method::Get, pattern(PlacesService, R"(/export)"),
                     [this](const httplib::Request& request, httplib::Response& response) {
                         const auto box = numbers(request.get_param_value("bbox"), 4);
                         const auto size = numbers(request.get_param_value("size"), 2);
                         const auto layers = shownLayers(request);
                         // Equal edges are refused too: a box without width or height would make
                         // MapCanvas divide by zero.
                         if (!box || (*box)[0] >= (*box)[2] || (*box)[1] >= (*box)[3])
                             return answerError(response, 400, "Invalid or missing input parameter: bbox");
                         // Sizes may carry fractions, which the conversion to int below cuts off;
                         // the lower limit of 1 leaves at least one pixel. The upper limit bounds
                         // the memory one request can take.
                         if (!size || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[0] > LargestExport
                             || (*size)[1] > LargestExport)
                             return answerError(response, 400, "Invalid or missing input parameter: size");
                         if (!layers)
                             return answerError(response, 400, "Invalid or missing input parameter: layers");
                         // A missing "dpi" means the base resolution, while one that is given but
                         // unreadable turns this into nullopt and is an error.
                         std::optional<std::vector<double>> dpi = std::vector<double>{BaseDpi};
                         if (request.has_param("dpi"))
                             dpi = numbers(request.get_param_value("dpi"), 1);
                         if (!dpi || (*dpi)[0] < 1 || (*dpi)[0] > LargestDpi)
                             return answerError(response, 400, "Invalid input parameter: dpi");
                         const std::string format = request.has_param("format") ? request.get_param_value("format") : "png";
                         // Both names give the same 32-bit PNG with transparency.
                         if (format != "png" && format != "png32")
                             return answerError(response, 400, "Unsupported image format: " + format);
                         const Envelope envelope{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
                         // featuresOf returns a copy, so the drawing runs without holding the
                         // mutex and a change of features meanwhile doesn't touch this image.
                         response.set_content(exportImage(featuresOf(*areaOf(request.matches[1].str())), envelope,
                                                          int((*size)[0]), int((*size)[1]), *layers, (*dpi)[0]),
                                              "image/png");
                     });
    server.onPattern(Server::Method::Get, pattern(PlacesService, R"(/(\d+))"),
                     [](const httplib::Request& request, httplib::Response& response) {
                         const auto id = number(request.matches[2].str());
                         json description = id ? layerDescription(*areaOf(request.matches[1].str()), *id) : json();
                         // Covers both an id that isn't a number and one that layerDescription
                         // doesn't know.
                         if (description.is_null())
                             return answerError(response, 400, "Invalid layer");
                         answerJson(response, description);
                     });
    server.onPattern(Server::Method::Get, pattern(PlacesService, R"(/(\d+)/query)"),
                     [this](const httplib::Request& request, httplib::Response& response) {
                         // An unreadable id is nullopt, which differs from every number and so is
                         // refused here as well.
                         if (number(request.matches[2].str()) != PlacesLayer)
                             return answerError(response, 400, "Requested operation is not supported by this layer");
                         // The one condition the map asks: every place.
                         if (request.get_param_value("where") != "1=1")
                             return answerError(response, 400, "Unable to complete operation: unsupported where clause");
                         // Geometry is left out only for the exact text "false"; a missing
                         // parameter keeps it.
                         const bool geometry = request.get_param_value("returnGeometry") != "false";
                         const std::string outFields = request.get_param_value("outFields");
                         json features = json::array();
                         // The copy returned here lives until the loop ends, so the references
                         // into it stay valid.
                         for (const json& feature : featuresOf(*areaOf(request.matches[1].str()))) {
                             // Entries that aren't objects pass through unchanged, so a test can
                             // send a client malformed features.
                             json selected = feature;
                             if (feature.is_object() && feature.contains("attributes"))
                                 selected["attributes"] = selectedFields(feature["attributes"], outFields);
                             if (!geometry && selected.is_object())
                                 selected.erase("geometry");
                             features.push_back(std::move(selected));
                         }
                         answerJson(response, {{"geometryType", "point"},
                                               {"spatialReference", {{"wkid", SpatialReference}}},
                                               {"features", std::move(features)}});
                     });
}

std::string MapService::baseMapPath(Area area)
{
    // The part after Root has to keep to the BaseMapService pattern, or the path meets no route.
    return std::string(Root) + "Basemap/BaseMap_Cache_" + areaName(area) + "/MapServer";
}

std::string MapService::placesPath(Area area)
{
    return std::string(Root) + "Poi/POI_" + areaName(area) + "/MapServer";
}

std::string MapService::featureLayerPath(Area area)
{
    // Adding "/query" gives the path that returns the features.
    return placesPath(area) + "/" + std::to_string(PlacesLayer);
}

bool MapService::setFeatures(Area area, std::optional<json> features)
{
    // nullopt passes this test and brings back the built-in places. A refused value leaves what
    // was set before.
    if (features && !features->is_array())
        return false;
    std::lock_guard lock(m_mutex);
    // The area's enum value is the index, so the array needs a slot for each area.
    m_givenFeatures[std::size_t(area)] = std::move(features);
    return true;
}

void MapService::reset()
{
    std::lock_guard lock(m_mutex);
    m_givenFeatures = {};
}

json MapService::featuresOf(Area area) const
{
    // The copy is made while the lock is held, so a caller never sees features that are being
    // replaced.
    std::lock_guard lock(m_mutex);
    const auto& given = m_givenFeatures[std::size_t(area)];
    return given ? *given : places(area);
}

const json& MapService::places(Area area)
{
    // Built on the first call and then shared; the language makes that first initialisation
    // thread-safe. The departure list ends at 1116, well below the arrival ids, so an id names one
    // place across both levels.
    static const json departure = featuresOfPlaces(departurePlaces(), 1001);
    static const json arrival = featuresOfPlaces(arrivalPlaces(), 2001);
    return area == Area::Departure ? departure : arrival;
}

double MapService::resolution(int level)
{
    // Metres per pixel, halved with each level. The shift needs a level from 0 to 30; tile checks
    // its level before calling.
    return CoarsestResolution / double(1 << level);
}

json MapService::baseMapDescription(Area area)
{
    json lods = json::array();
    for (int level = 0; level < LevelCount; ++level)
        lods.push_back({{"level", level}, {"resolution", resolution(level)}, {"scale", resolution(level) * 96 / 0.0254}});
    return {{"serviceDescription", std::string("Terminal base map, ") + (area == Area::Departure ? "departure level" : "arrival level")},
            {"mapName", areaName(area)},
            {"spatialReference", {{"wkid", SpatialReference}}},
            {"units", "metres"},
            {"fullExtent", envelopeJson(FullExtent)},
            {"initialExtent", envelopeJson(InitialExtent)},
            {"singleFusedMapCache", true},
            {"tileInfo", {{"rows", TileSize}, {"cols", TileSize}, {"dpi", 96}, {"format", "PNG"},
                          {"origin", {{"x", TileOriginX}, {"y", TileOriginY}}},
                          {"spatialReference", {{"wkid", SpatialReference}}},
                          {"lods", std::move(lods)}}},
            {"layers", json::array({{{"id", 0}, {"name", "Terminal"}}})}};
}

json MapService::placesDescription(Area area)
{
    // The ids listed here are the ones shownLayers accepts, so a new layer has to be added in
    // both.
    return {{"serviceDescription", std::string("Places of the terminal, ") + (area == Area::Departure ? "departure level" : "arrival level")},
            {"mapName", areaName(area)},
            {"spatialReference", {{"wkid", SpatialReference}}},
            {"units", "metres"},
            {"fullExtent", envelopeJson(FullExtent)},
            {"initialExtent", envelopeJson(InitialExtent)},
            {"supportedImageFormatTypes", "PNG,PNG32"},
            {"layers", json::array({{{"id", PlacesLayer}, {"name", "POI"}},
                                    {{"id", NorwegianLabelsLayer}, {"name", "POI navn norsk"}},
                                    {{"id", EnglishLabelsLayer}, {"name", "POI names English"}}})}};
}

json MapService::layerDescription(Area area, int layerId)
{
    if (layerId == NorwegianLabelsLayer || layerId == EnglishLabelsLayer)
        return {{"id", layerId}, {"name", layerId == NorwegianLabelsLayer ? "POI navn norsk" : "POI names English"},
                {"type", "Annotation Layer"}, {"geometryType", "point"}, {"fields", json::array()},
                {"extent", envelopeJson(FullExtent)}};
    // Becomes a JSON null, which the route turns into an error.
    if (layerId != PlacesLayer)
        return nullptr;
    json fields = json::array({{{"name", "POIID"}, {"type", "integer"}, {"alias", "POIID"}}});
    // The names are copied out because codedValues needs them side by side; the texts they point
    // to are literals and outlive this.
    std::vector<Named> zones;
    for (const Zone& zone : zonesOf(area))
        zones.push_back(zone.name);
    // Builds the same field names as featuresOfPlaces. A name changed in one place only would
    // leave features with attributes that the layer doesn't describe.
    for (const char* postfix : {"NORSK", "ENGELSK"}) {
        const bool norwegian = std::string_view(postfix) == "NORSK";
        const std::string p = postfix;
        fields.push_back({{"name", "NAVN_" + p}, {"type", "string"}, {"length", 100}});
        fields.push_back({{"name", "ALIAS_LISTE_" + p}, {"type", "string"}, {"length", 255}});
        // Features carry the bare number, for instance 12. The domain is where a client finds
        // "Toaletter" or "Toilets" for it, depending on the field's language.
        fields.push_back({{"name", "SUB_KATEGORI_" + p}, {"type", "integer"},
                          {"domain", {{"type", "codedValue"}, {"name", norwegian ? "Underkategori" : "Subcategory"},
                                      {"codedValues", codedValues(Subcategories, norwegian)}}}});
        fields.push_back({{"name", "OMRADE_" + p}, {"type", "integer"},
                          {"domain", {{"type", "codedValue"}, {"name", norwegian ? "Område" : "Zone"},
                                      {"codedValues", codedValues(zones, norwegian)}}}});
        fields.push_back({{"name", "INFOID_" + p}, {"type", "integer"}});
    }
    return {{"id", PlacesLayer},
            {"name", "POI"},
            {"type", "Feature Layer"},
            {"geometryType", "point"},
            {"displayField", "NAVN_NORSK"},
            {"fields", std::move(fields)},
            {"extent", envelopeJson(FullExtent)}};
}

std::string MapService::tile(Area area, int level, int row, int column)
{
    if (level < 0 || level >= LevelCount)
        return {};
    // The length of a tile's edge in metres.
    const double span = resolution(level) * TileSize;
    // Rows count downward from the origin at the top left while y grows upward, so the row is
    // subtracted: with a span of 100, row 2 covers the origin's y minus 300 to minus 200.
    const Envelope box{TileOriginX + column * span, TileOriginY - (row + 1) * span, TileOriginX + (column + 1) * span,
                       TileOriginY - row * span};
    MapCanvas canvas(box, TileSize, TileSize);
    drawBaseMap(canvas, area);
    return canvas.png();
}

std::string MapService::exportImage(const json& features, const Envelope& box, int width, int height,
                                    const std::vector<int>& layers, double dpi)
{
    // At twice the base resolution, symbols and labels take twice as many pixels, while the box
    // still fills the same width and height.
    MapCanvas canvas(box, width, height, dpi / BaseDpi);
    // No background is painted, so the result can lie over the base map's tiles.
    drawPlaces(canvas, features, layers);
    return canvas.png();
}

} // namespace standin
