#pragma once
// Where the home screen's category rows go: in passes p = 0 … N − 1 every row (in creation
// order) whose view order, truncated towards zero, is p and whose category has designs is
// appended to the list and then moved to position p (past the end: the last position). Rows
// with no designs, a negative view order or one of N or more are not placed.
#include <cstddef>
#include <vector>

class RowPlacement {
public:
    struct Row {
        float viewOrder = 0;
        bool hasDesigns = false;
    };

    // The indices into `rows` of the placed rows, top to bottom; `passes` is N.
    static std::vector<std::size_t> Order(const std::vector<Row>& rows, std::size_t passes);
};
