#pragma once
// Finds cost records by identifier in constant time, so that building a catalogue of N designs
// costs N lookups rather than N scans of N records. The list stays the profile's own, public and
// replaced whole when a profile loads: every answer is checked against the list itself, and the
// index is built again whenever the list has moved, grown or shrunk, or a check fails.
#include "app/records/CostElement.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CostRecordIndex {
public:
    // The first record of `list` with identifier `id`, or nullptr.
    CostElement* Find(std::vector<CostElement>& list, const std::string& id);

private:
    void Rebuild(const std::vector<CostElement>& list);

    std::unordered_map<std::string, std::size_t> positions_;
    const CostElement* data_ = nullptr;
    std::size_t size_ = 0;
};
