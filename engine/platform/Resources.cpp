/*
 * Turns resource names into files under the assets folder. Find and List both go through Resolve,
 * which checks the name part by part; Find then appends the extensions in turn, and LoadText reads
 * the file Find gives it. Nothing is cached, so each call looks at the disk again.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

bool HasExtension(const std::filesystem::path& file, Resources::Extensions extensions) {
    const std::string extension = file.extension().string();
    // The case counts: "Theme.OGG" does not match ".ogg".
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets only the fail bit of text, which is not tested, so it gives an empty
    // string and not a missing one.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace

// Each "/"-separated part of a name must be a plain file name, so no name reaches outside.
std::optional<std::filesystem::path> Resources::Resolve(std::string_view name) {
    std::optional<std::filesystem::path> path = Paths::AssetsDir();
    for (size_t start = 0; path;) {
        // Without a further slash, end becomes the name's length and marks the last part.
        // "Music/Theme" gives "Music" with end 5, then "Theme" from 6 to 11.
        const size_t end = std::min(name.find('/', start), name.size());
        // Join refuses empty parts, so "", "/Theme", "Music//Theme" and "Music/" resolve to
        // nothing; an emptied path also ends the loop.
        path = Paths::Join(*path, name.substr(start, end - start));
        if (end == name.size()) break;
        start = end + 1;
    }
    return path;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view name, Extensions extensions) {
    const auto base = Resolve(name);
    if (!base) return std::nullopt;
    std::error_code error;
    for (std::string_view extension : extensions) {
        auto file = *base;
        // Appended, not replaced, so a dot in the name survives: "a.b" becomes "a.b.json".
        file += extension;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto file = Find(name, kTextExtensions);
    if (!file) {
        Log::Warningf("Resources: no text resource \"{}\"", name);
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Log::Warningf("Resources: cannot read {}", file->string());
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder, Extensions extensions) {
    std::vector<std::string> names;
    const auto dir = Resolve(folder);
    if (!dir) return names;
    std::error_code error;
    const std::filesystem::directory_iterator end;
    for (auto it = std::filesystem::directory_iterator(*dir, error); !error && it != end; it.increment(error)) {
        // With an error code of its own, an entry that cannot be examined is skipped without
        // ending the listing.
        if (std::error_code fileError; it->is_regular_file(fileError) && HasExtension(it->path(), extensions)) {
            names.push_back(it->path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    // unique removes only neighbours, so it relies on the sort. A name present as both .ogg and
    // .wav is then listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
