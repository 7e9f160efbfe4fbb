// Where the category rows go: passes by truncated view order, each row moved to its pass's
// position, and the rows that are never placed.
#include "app/ui/home/RowPlacement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<RowPlacement::Row> rows;
    std::size_t passes;
    std::vector<std::size_t> order;
};

class Placement : public ::testing::TestWithParam<Case> {};

TEST_P(Placement, PlacesTheRowsInTheirPasses) {
    const Case& c = GetParam();
    EXPECT_EQ(RowPlacement::Order(c.rows, c.passes), c.order) << c.what;
}

const float kNaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Rows, Placement,
    ::testing::Values(
        Case{"in order", {{0, true}, {1, true}, {2, true}}, 3, {0, 1, 2}},
        Case{"listed backwards", {{2, true}, {1, true}, {0, true}}, 3, {2, 1, 0}},
        // Z (0), A (1), B (1, after A), C (2): B takes A's place, C goes before A.
        Case{"Z A B C", {{0, true}, {1, true}, {1, true}, {2, true}}, 4, {0, 2, 3, 1}},
        Case{"2.9 counts as 2", {{2.9f, true}, {0, true}, {1.5f, true}}, 3, {1, 2, 0}},
        Case{"no designs", {{0, true}, {1, false}, {2, true}}, 3, {0, 2}},
        Case{"negative", {{-1, true}, {-0.5f, true}, {0, true}}, 3, {2}},
        Case{"N or more", {{0, true}, {3, true}, {1e30f, true}}, 3, {0}},
        Case{"not a number", {{kNaN, true}, {0, true}}, 2, {1}},
        Case{"a gap before a later pass", {{2, true}, {0, true}}, 3, {1, 0}},
        Case{"nothing", {}, 0, {}}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
