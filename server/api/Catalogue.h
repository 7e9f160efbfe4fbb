#pragma once
// The catalogue the server hands out: the shipped sample by default. Its "trending" category
// gives the featured designs until the operator sets a list.
#include "app/records/CategoryHolder.h"

#include <string>
#include <string_view>
#include <vector>

class Catalogue {
public:
    Catalogue() = default;
    // An absent or unreadable file gives an empty catalogue (with a warning), not a failure.
    static Catalogue Load(const std::string& path);
    static Catalogue FromText(std::string_view text);

    const std::vector<SequinCategories>& Categories() const { return holder_.data; }
    std::vector<std::string> TrendingIdentifiers() const;
    // The catalogue's entry, or an entry that carries only the identifier.
    SequinInfo EntryFor(const std::string& identifier) const;
    bool Has(const std::string& identifier) const;

private:
    const SequinInfo* Find(const std::string& identifier) const;

    CategoryHolder holder_;
};
