#pragma once
// The catalogue of built-in designs as parsed from its text. The text is parsed again only
// when it changes: every query asks for the catalogue anew, and the sample text is the same on
// every call. Callers get fresh copies of what they keep, so no one sees another's edits.
#include "app/records/CategoryHolder.h"

#include <memory>
#include <string>
#include <string_view>

class Catalogue {
public:
    // Without caching every call parses the text again (kept for comparison in benchmarks).
    explicit Catalogue(bool cached = true) : cached_(cached) {}

    // The catalogue of the text; a text that does not parse gives an empty catalogue.
    std::shared_ptr<const CategoryHolder> Parse(std::string_view text);

    // The first entry with this identifier (exact), categories in order and inside each its
    // entries in order; nullptr when none has it.
    static const SequinInfo* Find(const CategoryHolder& catalogue, std::string_view identifier);

private:
    bool cached_;
    std::string text_;
    std::shared_ptr<const CategoryHolder> parsed_;
};
