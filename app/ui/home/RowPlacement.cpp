#include "app/ui/home/RowPlacement.h"

#include <algorithm>

std::vector<std::size_t> RowPlacement::Order(const std::vector<Row>& rows, std::size_t passes) {
    std::vector<std::size_t> list;
    for (std::size_t p = 0; p < passes; ++p) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            // Out of range (or not a number) is never placed; the cast needs a value in range.
            const bool inRange = row.viewOrder >= 0 && row.viewOrder < static_cast<float>(passes);
            if (!row.hasDesigns || !inRange || static_cast<std::size_t>(row.viewOrder) != p) continue;
            list.push_back(i);
            const std::size_t target = std::min(p, list.size() - 1);
            std::rotate(list.begin() + static_cast<std::ptrdiff_t>(target), list.end() - 1, list.end());
        }
    }
    return list;
}
