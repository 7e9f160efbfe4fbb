/*
 * Finds the asset folder through an environment variable and reads its JSON with the keys kept in
 * file order. Missing input comes back as an empty value for the caller to test: an unset variable
 * gives an empty path, an unreadable or malformed file gives nullopt, and an unknown list name
 * gives an empty PictureList.
 */
#pragma once
// Access to the generated asset folder for the shipped-content checks.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assets_test {

inline std::filesystem::path AssetsDir()
{
    const char* dir = std::getenv("SEQUINS_ASSETS_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

inline std::optional<nlohmann::ordered_json> ReadJson(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // turns into nullopt.
    auto json = nlohmann::ordered_json::parse(file, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

inline std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    // ordered_json iterates in insertion order, so the keys come out as written; the plain json
    // type would sort them.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The picture lists of the generated registry: list name -> folder and names in order.
struct PictureList {
    std::string folder;
    std::vector<std::string> items;

    bool Has(const std::string& name) const
    {
        for (const std::string& item : items) {
            if (item == name)
                return true;
        }
        return false;
    }
    std::filesystem::path File(const std::string& name) const { return AssetsDir() / folder / (name + ".png"); }
};

inline PictureList List(const nlohmann::ordered_json& registry, const std::string& name)
{
    PictureList list;
    if (!registry.contains(name))
        return list;
    list.folder = registry[name].value("folder", "");
    for (const auto& item : registry[name]["items"])
        list.items.push_back(item.get<std::string>());
    return list;
}

} // namespace assets_test
