#pragma once
// The designs of the shipped catalogue by identifier: what `--list-designs` prints and what
// `--design` accepts. Read from the resources alone, before any window or data folder exists.
#include "app/records/CategoryHolder.h"

#include <iosfwd>
#include <optional>
#include <string_view>

class DesignList {
public:
    // None (after a message on standard error) when the catalogue cannot be read.
    static std::optional<DesignList> Load();
    explicit DesignList(CategoryHolder catalogue) : catalogue_(std::move(catalogue)) {}

    bool Has(std::string_view identifier) const;
    // One line per design, categories in order: identifier, category name and design name,
    // separated by tabs.
    void Print(std::ostream& out) const;

private:
    CategoryHolder catalogue_;
};
