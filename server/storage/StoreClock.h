#pragma once
// The time texts both stores keep: ISO 8601 in UTC to the second, which sort by time.
#include <string>
#include <string_view>

class StoreClock {
public:
    static std::string Now();
    // "YYYY-MM-DDTHH:MM" of a time text.
    static std::string_view Minute(std::string_view stamp) { return stamp.substr(0, 16); }
};
