#pragma once
// The operator's name lists next to the flight feed: "<base>/feed/airportNames.asp"
// (<airportNames><airportName code name/>...) and "<base>/feed/airlineNames.asp" (<airlineNames>
// <airlineName code name/>...), covering every code the flight feed uses and a few more.
// Tests shape each list: their own entries (or none), or the entries without the expected root.
// Thread-safe.

#include "standin/Service.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class Server;

struct NameEntry {
    std::string code;
    std::string name;
};

class NameListService : public Service {
public:
    enum class List { Airports, Airlines };
    static constexpr const char* AirportsPath = "/feed/airportNames.asp";
    static constexpr const char* AirlinesPath = "/feed/airlineNames.asp";

    explicit NameListService(Server& server);

    // The catalogue's entries of a list.
    static std::vector<NameEntry> defaultEntries(List list);

    // Replaces a list's entries (an empty vector gives a list without entries); nullopt restores
    // the catalogue's.
    void setEntries(List list, std::optional<std::vector<NameEntry>> entries);
    // Sends the entries under another root element, so the list's own path finds none.
    void setWithoutRoot(List list, bool withoutRoot);
    void reset() override;

private:
    struct Shape {
        std::optional<std::vector<NameEntry>> entries;
        bool withoutRoot = false;
    };
    std::string reply(List list) const;

    mutable std::mutex m_mutex;
    Shape m_shapes[2];
};

} // namespace standin
