#pragma once
// The duty-free store service, JSON under "<base>/dutyfree/": the categories of a store, the
// subcategory facets of a category with their product counts, product pages of a subcategory, a
// product search (its own page size 10 unless asked another), one product's details and the
// product pictures ("medias?url=<path>"; a path ending "-tall.png" is a 200 × 800 PNG). Stores
// "5110", "5111" and "5113" carry the alcohol categories "252" (Whisky) and "235" (spirits)
// besides "Skin & Care" and "Chocolate"; "5112" only the last two; any other store nothing. Names
// mix upper- and lower-case initials, some products have an earlier price ("basicPrice"), some
// empty or no picture paths, and the largest subcategories fill three and four pages of 25. Skin &
// Care products carry a "description" and "descriptioneng" in markup; the first of each of its
// subcategories adds a script, a frame, a picture from a host off the list and two links (https
// and javascript). Category names follow the language asked ("no" Norwegian, anything else
// English). The server's request log holds every decoded parameter.
// Per path (or "*" for all of them) a reply can be made a 404 with a JSON body, an HTML page,
// "[]", the right shape with wrong types, nesting far deeper than any reader takes, a body larger
// than a reply may be, or a 500 whose connection drops part-way through its body; the server's
// fault switches add 500s, refused logins, slow, broken, cut-off and dropped replies.
// POST <base>/_control/dutyfree {"path": ..., "reply": "normal" | "notFound" | "html" |
// "emptyArray" | "wrongTypes" | "deepNesting" | "oversize" | "errorThenDropped"} does the same
// from outside. Thread-safe.

#include "standin/Service.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}

namespace standin {

class Server;

class DutyFreeService : public Service {
public:
    static constexpr const char* CategoriesPath = "/dutyfree/categories";
    static constexpr const char* SubCategoriesPath = "/dutyfree/subcategories";
    static constexpr const char* ProductsPath = "/dutyfree/products";
    static constexpr const char* SearchPath = "/dutyfree/product/search";
    static constexpr const char* DetailsPath = "/dutyfree/product/details";
    static constexpr const char* MediasPath = "/dutyfree/medias";
    static constexpr const char* ControlPath = "/_control/dutyfree";
    // Shapes set under this path apply to every path of the service.
    static constexpr std::string_view EveryPath = "*";
    static constexpr int SearchPageSize = 10;

    enum class Reply { Normal, NotFound, Html, EmptyArray, WrongTypes, DeepNesting, Oversize, ErrorThenDropped };

    explicit DutyFreeService(Server& server);

    // Reply::Normal clears the path.
    void setReply(std::string path, Reply reply);
    // The name used by the control path ("notFound"...); nullopt for an unknown name.
    static std::optional<Reply> replyNamed(std::string_view name);
    void reset() override;

private:
    // Answers a request at one of the service's paths, shaped as set for it.
    void serve(std::string_view path, const httplib::Request& request, httplib::Response& response) const;
    Reply replyFor(std::string_view path) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Reply, std::less<>> m_replies;
};

} // namespace standin
