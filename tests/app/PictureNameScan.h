#pragma once
// Reads the app's sources and works out, for every call of a bundle picture loader, the picture
// names it can ask for: quoted names, both sides of a choice, localized keys (in every language),
// constants and named tables, the values a variable or member is given, a struct field's values in
// the tables of that struct, a helper's parameter through the arguments its callers pass, and a
// key of the bundled JSON data through that key's values there. A name made from data is followed
// no further: its call must name a fallback, whose names are the call's. Whatever the scan cannot
// follow is reported as a problem, so a new way of naming a picture fails instead of going unseen.
// For the bundle-pictures test only.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PictureNameScan {
public:
    struct Call {
        std::string site;   // "folder/File.cpp:line"
        std::string loader; // the loading function's name
        std::set<std::string> names;
        std::vector<std::string> problems;
    };
    struct Quoted {
        std::string site;
        std::string name;
    };

    // Reads every .h and .cpp under the folders of `root` (comments left out); `resources` is the
    // bundle whose string tables and JSON data the names may come from.
    PictureNameScan(const std::filesystem::path& root, const std::vector<std::string>& folders,
                    std::filesystem::path resources);

    // Every call of one of the loaders (by function name), with what it can ask for.
    std::vector<Call> calls(const std::vector<std::string>& loaders) const;
    // Every quoted name with a picture's extension, except parts of a name assembled with "+".
    std::vector<Quoted> quotedPictureNames() const;

private:
    struct Function {
        std::string name;
        std::vector<std::string> parameters; // declarations
        std::size_t bodyBegin = 0, bodyEnd = 0;
    };
    struct File {
        std::string name;
        std::string code; // without comments
        std::string bare; // the code with the quoted texts blanked, for searching
        std::vector<Function> functions;
    };
    struct Site {
        const File* file;
        std::size_t pos;
    };
    struct Names {
        std::set<std::string> values;
        std::vector<std::string> problems;
        void add(Names other);
    };

    Names evaluate(std::string expression, Site site, int depth) const;
    Names identifierValues(const std::string& name, Site site, int depth) const;
    Names valuesGivenIn(const std::string& name, const File& file, std::size_t from, std::size_t to, int depth) const;
    Names callerArguments(const Function& function, std::size_t index, Site site, int depth) const;
    Names fieldValues(const std::string& base, const std::string& field, Site site, int depth) const;
    Names dataValues(const std::string& key) const;
    Names localizedValues(const std::string& key) const;
    std::string typeOf(const std::string& variable, Site site) const;
    const Function* enclosingFunction(Site site) const;
    static std::vector<Function> functionsIn(const File& file);
    std::string siteName(Site site) const;

    std::vector<File> m_files;
    std::filesystem::path m_resources;
};
