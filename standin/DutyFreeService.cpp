/*
 * Plays a shop back-end: it answers category, product, search, detail and picture requests from a
 * small built-in catalogue. Products are not stored but computed from their category, subcategory
 * position and number, so the same request gives the same product in lists, searches and details.
 * Each catalogue request first looks up the reply chosen for its path; a normal one goes to the
 * path's handler, the others are replaced by a shaped answer or a connection cut short. The chosen
 * replies are the only changing state and sit behind a mutex; they can be set by calls or through
 * the control path.
 */
#include "standin/DutyFreeService.h"

#include "standin/PictureService.h"
#include "standin/Server.h"

#include "platform/foundation/URLRequest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

namespace standin {

namespace {

using nlohmann::json;

// What a handler returns before it is copied into the HTTP response. The defaults let JSON replies
// give just a status and a body; pictures and pages also name their type.
struct Answer {
    int status = 200;
    std::string body;
    std::string type = "application/json; charset=utf-8";
};
using Handler = Answer (*)(const httplib::Request& request);

// The count is all that is kept of the products: numbers run from 1 to count.
struct Subcategory {
    const char* name;
    int count;
};

// The code starts every product code of the category, and the alcohol flag decides whether store
// 5112 carries it.
struct Category {
    const char* code;
    const char* name;
    const char* norwegianName;
    bool alcohol;
    std::vector<Subcategory> subcategories;
};

// Listed out of name order, with a lower-case initial: the app sorts them.
const std::vector<Category>& categories()
{
    // Built once and never changed, so the pointers that categoryOf() returns stay valid. The
    // order of the subcategories is part of the product codes: moving one renumbers its products.
    static const std::vector<Category> all = {
        {"252", "Whisky", "Whisky", true, {{"Single Malt", 78}, {"Blended", 12}, {"Bourbon", 4}}},
        {"310", "Skin & Care", "Hud & pleie", false, {{"Face & Body", 30}, {"Hands", 5}}},
        {"235", "spirits", "brennevin", true, {{"Rum", 4}, {"Gin", 12}, {"Cognac", 60}}},
        {"420", "Chocolate", "Sjokolade", false, {{"Dark", 25}, {"Milk", 8}}},
    };
    return all;
}

// Three stores carry everything and 5112 leaves out alcohol, so it has just categories 310 and
// 420. An unknown or empty store carries nothing, which gives empty lists rather than an error.
bool storeCarries(std::string_view store, const Category& category)
{
    if (store == "5110" || store == "5111" || store == "5113")
        return true;
    return store == "5112" && !category.alcohol;
}

// A missing parameter and an empty one look the same to the callers.
std::string param(const httplib::Request& request, const char* key)
{
    return request.has_param(key) ? request.get_param_value(key) : std::string();
}

// A whole number the request gave, or the fallback when it gave none that fits.
int numberParam(const httplib::Request& request, const char* key, int fallback, int smallest, int largest)
{
    std::string text = param(request, key);
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "20x" stops early and "+5" does not parse. A number outside
    // the range is not clamped but replaced, so a product list asked for with pagesize=500 gets 20
    // a page.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < smallest || number > largest)
        return fallback;
    return number;
}

std::string lowerCase(std::string text)
{
    // The unsigned char matters because std::tolower is undefined for negative values, which the
    // bytes of UTF-8 letters can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The product's code: category, subcategory position, number in the subcategory ("25201007").
std::string productCode(const Category& category, std::size_t subcategory, int number)
{
    // Positions count from 0 but codes from 1. Three digits hold numbers up to 999; a larger count
    // would make the code longer than eight characters.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%02zu%03d", subcategory + 1, number);
    return std::string(category.code) + digits;
}

std::string productName(const Subcategory& subcategory, int number)
{
    // One name with an ampersand and without a number, so that escaping and searching meet both.
    if (std::string_view(subcategory.name) == "Gin" && number == 1)
        return "Gin & Tonic Gift Set";
    std::string name = std::string(subcategory.name) + " No. " + std::to_string(number);
    // Each seventh product is written in lower case, for example "blended no. 7", so a list sorted
    // by raw bytes differs from one that ignores case.
    return number % 7 == 0 ? lowerCase(name) : name;
}

// Skin & Care products describe themselves in markup, as a catalogue editor writes it; the first
// of each subcategory also holds what a page must never run or fetch: a script, a frame, a
// picture from a host off the list, and a link out (plus one to a script address).
void addDescriptions(json& entry, int number)
{
    // Stays empty for numbers other than 1, whose descriptions then hold just the first paragraph.
    std::string hostile;
    if (number == 1)
        hostile = "<script>document.location='http://tracker.invalid/steal'</script>"
                  "<iframe src=\"http://frames.invalid/ad\"></iframe>"
                  "<img src=\"http://pictures.invalid/pixel.png\" width=\"1\" height=\"1\">"
                  "<p><a href=\"https://shop.example.com/skin\">shop.example.com</a> "
                  "<a href=\"javascript:alert(1)\">run</a></p>";
    entry["description"] = "<p><b>Mild pleie</b> for hver dag.</p>" + hostile;
    entry["descriptioneng"] = "<p><b>Gentle care</b> for every day.</p>" + hostile;
}

// Builds the product from its number alone, using remainders to vary price and pictures. The
// subcategory index is not checked, so callers must pass one inside the category's list.
json product(const Category& category, std::size_t subcategory, int number)
{
    const std::string code = productCode(category, subcategory, number);
    // Prices cycle through four values: number 1 costs 299, 2 costs 399, 3 costs 499 and 4 costs
    // 199.
    const int value = 199 + 100 * (number % 4);
    json price = {{"value", value}, {"currency", {{"code", "NOK"}}}};
    // Numbers 2, 5, 8 and so on also carry a higher basic price; number 2 costs 399 with a basic
    // price of 499.
    if (number % 3 == 2)
        price["basicPrice"] = value + 100;
    json entry = {{"code", code}, {"name", productName(category.subcategories[subcategory], number)}, {"price", price}};
    // Three kinds of missing picture: number 11 has no "images" at all, number 5 has an empty
    // small address, and number 10 has both addresses empty.
    if (number % 11 != 0) {
        entry["images"] = {{"small", number % 5 == 0 ? "" : "/images/" + code + "-small.png"},
                           {"xlarge", number % 10 == 0 ? "" : "/images/" + code + "-xlarge.jpg"}};
    }
    if (std::string_view(category.code) == "310")
        addDescriptions(entry, number);
    return entry;
}

// Every product of the store, in catalogue order, with the subcategory each belongs to.
template<typename Visit>
void forEachProduct(std::string_view store, Visit visit)
{
    // Walks in a fixed order, which keeps the pages of a search consistent from one request to the
    // next.
    for (const Category& category : categories()) {
        if (!storeCarries(store, category))
            continue;
        for (std::size_t sub = 0; sub < category.subcategories.size(); ++sub) {
            for (int number = 1; number <= category.subcategories[sub].count; ++number)
                visit(category, sub, number);
        }
    }
}

// Cuts one page out of the full list; pages count from 0. With 25 products and a size of 20, page
// 1 starts at index 20 and holds 5, and the page count rounds up to 2. A page past the end has no
// results but still reports the totals, and an empty list has 0 pages. The size must be at least
// 1, as it is divided by; numberParam() sees to that.
json page(const std::vector<json>& products, int pageSize, int pageNumber)
{
    json results = json::array();
    const std::size_t first = std::size_t(pageSize) * std::size_t(pageNumber);
    for (std::size_t at = first; at < products.size() && at < first + std::size_t(pageSize); ++at)
        results.push_back(products[at]);
    const int pages = int((products.size() + pageSize - 1) / pageSize);
    return {{"results", results}, {"numberOfPages", pages}, {"currentPage", pageNumber},
            {"totalNumberOfResults", products.size()}};
}

// These limits bound the request's numbers, so the largest first index is 100 times 100000, or ten
// million.
constexpr int MaxPageNumber = 100000;
constexpr int MaxPageSize = 100;

// Null covers both an unknown code and a category the store does not carry; callers answer it with
// empty results and status 200.
const Category* categoryOf(const httplib::Request& request)
{
    const std::string store = param(request, "store");
    const std::string code = param(request, "category");
    for (const Category& category : categories()) {
        if (code == category.code && storeCarries(store, category))
            return &category;
    }
    return nullptr;
}

Answer notFound(const char* message)
{
    return {404, json{{"errors", json::array({{{"type", "UnknownIdentifierError"}, {"message", message}}})}}.dump()};
}

// Only the exact language "no" gives Norwegian names; anything else, or none, gives the other set.
// Codes are the same in both.
Answer categoriesReply(const httplib::Request& request)
{
    const bool norwegian = param(request, "language") == "no";
    const std::string store = param(request, "store");
    json list = json::array();
    for (const Category& category : categories()) {
        if (storeCarries(store, category))
            list.push_back({{"code", category.code}, {"name", norwegian ? category.norwegianName : category.name}});
    }
    return {200, list.dump()};
}

// Reports the subcategory counts as facets, together with the category's first product. For Whisky
// the counts 78, 12 and 4 give 94 pages.
Answer subCategoriesReply(const httplib::Request& request)
{
    const Category* category = categoryOf(request);
    json facets = json::object();
    json results = json::array();
    int products = 0;
    if (category) {
        for (const Subcategory& subcategory : category->subcategories) {
            // JSON objects keep their keys sorted, so the facets come out by name and not in
            // catalogue order.
            facets[subcategory.name] = subcategory.count;
            products += subcategory.count;
        }
        results.push_back(product(*category, 0, 1));
    }
    // Asked with a page size of 1: one product a page.
    return {200, json{{"facets", {{"subcategory", facets}}}, {"results", results}, {"numberOfPages", products},
                      {"currentPage", 0}}
                     .dump()};
}

Answer productsReply(const httplib::Request& request)
{
    std::vector<json> products;
    if (const Category* category = categoryOf(request)) {
        const std::string name = param(request, "subcategory");
        for (std::size_t sub = 0; sub < category->subcategories.size(); ++sub) {
            // The name must match exactly, including case. An unknown name leaves the list empty,
            // and the reply is then an empty page with status 200.
            if (name != category->subcategories[sub].name)
                continue;
            for (int number = 1; number <= category->subcategories[sub].count; ++number)
                products.push_back(product(*category, sub, number));
        }
    }
    return {200, page(products, numberParam(request, "pagesize", 20, 1, MaxPageSize),
                      numberParam(request, "pagenumber", 0, 0, MaxPageNumber))
                     .dump()};
}

// Finds products whose name contains the query, ignoring the case of ASCII letters, in all
// categories the store carries. Category names, codes and descriptions are not searched.
Answer searchReply(const httplib::Request& request)
{
    const std::string query = lowerCase(param(request, "query"));
    std::vector<json> products;
    // Every name contains the empty string, so without this test an empty query would return the
    // whole store.
    if (!query.empty()) {
        forEachProduct(param(request, "store"), [&](const Category& category, std::size_t sub, int number) {
            if (lowerCase(productName(category.subcategories[sub], number)).find(query) != std::string::npos)
                products.push_back(product(category, sub, number));
        });
    }
    return {200, page(products, numberParam(request, "pagesize", DutyFreeService::SearchPageSize, 1, MaxPageSize),
                      numberParam(request, "pagenumber", 0, 0, MaxPageNumber))
                     .dump()};
}

// Looks the code up by generating the codes of the store's products and comparing. A code from a
// category this store does not carry is therefore a 404, as it is for an unknown one: 25201001
// exists in 5110 but not in 5112.
Answer detailsReply(const httplib::Request& request)
{
    const std::string code = param(request, "product");
    std::optional<json> found;
    forEachProduct(param(request, "store"), [&](const Category& category, std::size_t sub, int number) {
        // The walk cannot stop early, so the test on found skips the remaining comparisons after a
        // match.
        if (!found && productCode(category, sub, number) == code)
            found = product(category, sub, number);
    });
    if (!found)
        return notFound("Product not found");
    return {200, found->dump()};
}

Answer mediasReply(const httplib::Request& request)
{
    const std::string path = param(request, "url");
    // Only the start and the end of the path count, so the code between them need not belong to a
    // product. The pictures come from the picture service and are the same for each code.
    if (path.starts_with("/images/") && path.ends_with("-small.png"))
        return {200, PictureService::smallPng(), "image/png"};
    if (path.starts_with("/images/") && path.ends_with("-xlarge.jpg"))
        return {200, PictureService::smallJpeg(), "image/jpeg"};
    if (path.starts_with("/images/") && path.ends_with("-tall.png")) // higher than a panel shows
        return {200, PictureService::drawnPng(200, 800), "image/png"};
    return notFound("Media not found");
}

// Each path's reply in the right shape with every value of the wrong type, elements that are no
// objects, and products whose code is no text or number.
std::string wrongTypes(std::string_view path)
{
    if (path == DutyFreeService::CategoriesPath)
        return R"([1,"252",null,[],{},{"code":true,"name":"True"},{"code":{"v":"252"},"name":"Object"},)"
               R"({"code":"252","name":252},{"code":null,"name":"Null"},{"name":"No code"},)"
               R"([{"code":"235","name":"In a list"}]])";
    if (path == DutyFreeService::SubCategoriesPath)
        return R"({"facets":{"subcategory":{"Rum":"4","Gin":null,"Tea":[12],"Cafe":{"n":1},"Ice":true}},)"
               R"("results":"none"})";
    if (path == DutyFreeService::DetailsPath || path == DutyFreeService::MediasPath)
        return R"({"code":{"text":"25201001"},"name":["Single Malt"],"price":"free","images":"none"})";
    // Product lists and searches share this shape, as their normal replies do.
    return R"({"results":[1,"x",null,[],{},{"code":null,"name":"Null"},{"code":false,"name":"False"},)"
           R"({"code":["25201001"],"name":"List"},{"code":"","name":"Empty"}],"numberOfPages":"4","currentPage":"0"})";
}

std::string deeplyNested()
{
    // The text is well-formed JSON of 200,000 bytes, so it is the depth that strains a parser and
    // not a syntax error.
    constexpr std::size_t Depth = 100000;
    return std::string(Depth, '[') + std::string(Depth, ']');
}

// Valid JSON one byte past the largest reply a request accepts.
std::string oversize()
{
    const std::size_t size = foundation::URLRequest::DefaultMaximumResponseSize + 1;
    std::string body = "{\"results\":[],\"padding\":\"";
    // Filling up to two bytes short of the size leaves room for the closing quote and brace, which
    // bring the body to exactly the size wanted.
    body.resize(size - 2, 'x');
    body += "\"}";
    return body;
}

// Gives the replacement for a path's normal answer. The path matters only for wrong types, whose
// shape follows the endpoint.
Answer shaped(DutyFreeService::Reply reply, std::string_view path)
{
    using Reply = DutyFreeService::Reply;
    switch (reply) {
    case Reply::NotFound: return notFound("Not found");
    case Reply::Html:
        return {200, "<!DOCTYPE html><html><head><title>Service Unavailable</title></head>"
                     "<body><h1>Service Unavailable</h1><p>Please try again later.</p></body></html>",
                "text/html; charset=utf-8"};
    case Reply::EmptyArray: return {200, "[]"};
    case Reply::WrongTypes: return {200, wrongTypes(path)};
    case Reply::DeepNesting: return {200, deeplyNested()};
    case Reply::Oversize: return {200, oversize()};
    // serve() handles these two before it calls this function; they are listed so that the switch
    // names every value.
    case Reply::Normal:
    case Reply::ErrorThenDropped: break;
    }
    return {};
}

// The names the control path accepts. The size is written out, so a new reply needs both a row and
// a larger count.
constexpr std::array<std::pair<std::string_view, DutyFreeService::Reply>, 8> ReplyNames{{
    {"normal", DutyFreeService::Reply::Normal},
    {"notFound", DutyFreeService::Reply::NotFound},
    {"html", DutyFreeService::Reply::Html},
    {"emptyArray", DutyFreeService::Reply::EmptyArray},
    {"wrongTypes", DutyFreeService::Reply::WrongTypes},
    {"deepNesting", DutyFreeService::Reply::DeepNesting},
    {"oversize", DutyFreeService::Reply::Oversize},
    {"errorThenDropped", DutyFreeService::Reply::ErrorThenDropped},
}};

// Used twice: the constructor registers each path, and serve() finds the handler again by the same
// path.
constexpr std::pair<const char*, Handler> Routes[] = {
    {DutyFreeService::CategoriesPath, categoriesReply}, {DutyFreeService::SubCategoriesPath, subCategoriesReply},
    {DutyFreeService::ProductsPath, productsReply},     {DutyFreeService::SearchPath, searchReply},
    {DutyFreeService::DetailsPath, detailsReply},       {DutyFreeService::MediasPath, mediasReply},
};

void answerControl(httplib::Response& response, int status, const std::string& message)
{
    response.status = status;
    response.set_content(json{{"ok", status == 200}, {"message", message}}.dump(), "application/json");
}

} // namespace

DutyFreeService::DutyFreeService(Server& server)
{
    for (const auto& [path, handler] : Routes) {
        // The path captured here is the route's constant, not the text of the request, so the
        // look-ups in serve() compare like with like.
        server.on(Server::Method::Get, path, [this, path](const httplib::Request& request, httplib::Response& response) {
            serve(path, request, response);
        });
    }
    server.on(Server::Method::Post, ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        // Text that does not parse gives a discarded value instead of an exception, and the object
        // test below turns it into a 400.
        auto body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path") || !body["path"].is_string() || !body.contains("reply")
            || !body["reply"].is_string())
            return answerControl(response, 400, "expected a JSON object with a \"path\" and a \"reply\"");
        auto reply = replyNamed(body["reply"].get<std::string>());
        if (!reply)
            return answerControl(response, 400, "unknown reply");
        setReply(body["path"].get<std::string>(), *reply);
        answerControl(response, 200, "reply set");
    });
}

std::optional<DutyFreeService::Reply> DutyFreeService::replyNamed(std::string_view name)
{
    // The match is exact and case-sensitive; an unknown name gives nullopt, which the control path
    // reports as a 400 without changing any reply.
    for (const auto& [known, reply] : ReplyNames) {
        if (known == name)
            return reply;
    }
    return std::nullopt;
}

void DutyFreeService::setReply(std::string path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Normal is stored as the absence of an entry. If a reply is set for every path, setting one
    // path to Normal therefore does not exempt it: the look-up falls back to the general entry.
    if (reply == Reply::Normal)
        m_replies.erase(path);
    else
        m_replies.insert_or_assign(std::move(path), reply);
}

void DutyFreeService::reset()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

// A path's own entry wins over the one for every path, and without either the reply is normal. The
// result is a copy, so the lock is free again before the answer is built.
DutyFreeService::Reply DutyFreeService::replyFor(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    if (auto found = m_replies.find(path); found != m_replies.end())
        return found->second;
    if (auto every = m_replies.find(EveryPath); every != m_replies.end())
        return every->second;
    return Reply::Normal;
}

void DutyFreeService::serve(std::string_view path, const httplib::Request& request, httplib::Response& response) const
{
    const Reply reply = replyFor(path);
    if (reply == Reply::ErrorThenDropped) {
        // The status line, the headers and the start of the promised body go out, then the
        // connection closes.
        response.status = 500;
        auto firstPart = [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            constexpr std::string_view Start = R"({"errors":[{"type":"Server)";
            // The first call, at offset 0, sends 26 bytes. The next call comes with a later offset
            // and returns false, which makes the library give up the transfer.
            return offset == 0 && sink.write(Start.data(), Start.size());
        };
        // The promised length of 1024 must stay above what is sent, or the client would take the
        // short body for a complete one.
        response.set_content_provider(1024, "application/json", firstPart);
        return;
    }
    // The search always finds a route, since the constructor registers this function only for
    // paths from the same table. Calling it with another path would read past the end.
    const auto* route = std::find_if(std::begin(Routes), std::end(Routes), [&](auto& each) { return each.first == path; });
    Handler handler = route->second;
    Answer answer = reply == Reply::Normal ? handler(request) : shaped(reply, path);
    response.status = answer.status;
    response.set_content(std::move(answer.body), answer.type);
}

} // namespace standin
