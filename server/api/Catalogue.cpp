/*
 * Reads the catalogue from JSON text and answers lookups by identifier. Load passes the file's
 * text to FromText, which leaves the catalogue empty when the text cannot be read. EntryFor and
 * Has both rest on Find, a linear scan, so they agree on which identifiers are known.
 */
#include "server/api/Catalogue.h"

#include "app/records/JsonForm.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kTrending = "trending";

}  // namespace

Catalogue Catalogue::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::warn("catalogue: {} not found; serving an empty catalogue", path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    Catalogue catalogue = FromText(text.str());
    // FromText reports no error, so this warning covers both unreadable text and a readable file
    // without categories.
    if (catalogue.Categories().empty()) spdlog::warn("catalogue: {} holds no categories", path);
    return catalogue;
}

Catalogue Catalogue::FromText(std::string_view text) {
    Catalogue catalogue;
    if (auto holder = JsonForm::Read<CategoryHolder>(text)) catalogue.holder_ = std::move(*holder);
    return catalogue;
}

std::vector<std::string> Catalogue::TrendingIdentifiers() const {
    std::vector<std::string> ids;
    for (const SequinCategories& category : holder_.data) {
        // The scan goes on after a match, so several categories with this identifier add their
        // entries in catalogue order, and repeated entries stay repeated.
        if (category.identifier != kTrending) continue;
        for (const SequinInfo& entry : category.slimes) ids.push_back(entry.identifier);
    }
    return ids;
}

const SequinInfo* Catalogue::Find(const std::string& identifier) const {
    for (const SequinCategories& category : holder_.data) {
        for (const SequinInfo& entry : category.slimes) {
            // The first match wins when an entry is in several categories. The pointer leads into
            // holder_ and is valid only while that is alive and unchanged.
            if (entry.identifier == identifier) return &entry;
        }
    }
    return nullptr;
}

SequinInfo Catalogue::EntryFor(const std::string& identifier) const {
    if (const SequinInfo* entry = Find(identifier)) return *entry;
    SequinInfo bare;
    bare.identifier = identifier;
    return bare;
}

bool Catalogue::Has(const std::string& identifier) const { return Find(identifier) != nullptr; }
