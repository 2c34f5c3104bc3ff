/*
 * Holds the fixed tables of airports and airlines and hands them out as read-only spans. The
 * tables are compile-time constants with static storage, so the spans and the text they point to
 * stay valid for the whole run and need no locking.
 */
#include "standin/Catalogue.h"

namespace standin {

namespace {

// Codes are unique here and are not repeated in the extra table below. Names are UTF-8, so a
// name's size in bytes can exceed its letters, as in "Tromsø".
constexpr CatalogueAirport Airports[] = {
    {"OSL", "Oslo", 'D'},        {"BGO", "Bergen", 'D'},      {"TRD", "Trondheim", 'D'},
    {"SVG", "Stavanger", 'D'},   {"TOS", "Tromsø", 'D'},      {"BOO", "Bodø", 'D'},
    {"KRS", "Kristiansand", 'D'}, {"AES", "Ålesund", 'D'},    {"HAU", "Haugesund", 'D'},
    {"MOL", "Molde", 'D'},       {"CPH", "Copenhagen", 'S'},  {"ARN", "Stockholm", 'S'},
    {"HEL", "Helsinki", 'S'},    {"AMS", "Amsterdam", 'S'},   {"CDG", "Paris", 'S'},
    {"FRA", "Frankfurt", 'S'},   {"BER", "Berlin", 'S'},      {"MUC", "Munich", 'S'},
    {"BCN", "Barcelona", 'S'},   {"AGP", "Málaga", 'S'},      {"ALC", "Alicante", 'S'},
    {"PMI", "Palma", 'S'},       {"FCO", "Rome", 'S'},        {"ATH", "Athens", 'S'},
    {"NCE", "Nice", 'S'},        {"VIE", "Vienna", 'S'},      {"PRG", "Prague", 'S'},
    {"WAW", "Warsaw", 'S'},      {"GDN", "Gdańsk", 'S'},      {"RIX", "Riga", 'S'},
    {"KEF", "Reykjavík", 'S'},   {"ZRH", "Zürich", 'S'},      {"LHR", "London", 'I'},
    {"EDI", "Edinburgh", 'I'},   {"DUB", "Dublin", 'I'},      {"IST", "Istanbul", 'I'},
    {"DXB", "Dubai", 'I'},       {"JFK", "New York", 'I'},    {"LPA", "Las Palmas", 'S'},
};

// Kept apart from the table above so that code picking destinations from airports() cannot meet
// these; a full name list has to join both spans.
constexpr CatalogueAirport ExtraAirports[] = {
    {"LYR", "Longyearbyen", 'D'}, {"EVE", "Harstad/Narvik", 'D'}, {"KKN", "Kirkenes", 'D'},
    {"BLL", "Billund", 'S'},      {"GOT", "Gothenburg", 'S'},     {"LIS", "Lisbon", 'S'},
};

// Invented carriers; the codes are only the feed's keys.
constexpr CatalogueAirline Airlines[] = {
    {"4F", "Fjellfly"},          {"7N", "Nordlys Wings"},   {"3S", "Svalbris Air"},
    {"9T", "Tindekrone Airways"}, {"2K", "Kvitsand Air"},   {"5B", "Blåbær Express"},
    {"6H", "Havørn Airlines"},   {"8M", "Midtsommer Air"},  {"1R", "Reinlav Air"},
    {"3L", "Lundefugl Airways"},
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed.
std::span<const CatalogueAirport> Catalogue::airports()
{
    return Airports;
}

std::span<const CatalogueAirport> Catalogue::extraAirports()
{
    return ExtraAirports;
}

std::span<const CatalogueAirline> Catalogue::airlines()
{
    return Airlines;
}

} // namespace standin
