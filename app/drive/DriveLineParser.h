#pragma once
// Turns one line of drive input into a JSON command, refusing what would cost the run dearly:
// lines longer than kMaxLineBytes and values nested deeper than kMaxDepth (a line of a million
// "[" would otherwise take gigabytes to read and overflow the stack when written back).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

class DriveLineParser {
public:
    static constexpr std::size_t kMaxLineBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;

    // The parsed command object; throws DriveError with the reason otherwise.
    static nlohmann::ordered_json Parse(std::string_view line);
    // The text with every byte that is not part of a well-formed UTF-8 sequence written as
    // \xNN, so that an error quoting raw input is still valid UTF-8.
    static std::string SafeText(std::string_view text);
};
