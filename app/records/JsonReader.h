#pragma once
// The JSON reader for text from outside (request bodies, server answers, stored records): its
// cost stays linear in the text and its nesting is bounded. The library's own reader looks up
// every key of an ordered object among the keys before it, so one object of many keys costs
// the square of their number; and it follows any depth, so a text of brackets costs memory
// without end. Records are a few levels deep; deeper text is refused.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

class JsonReader {
public:
    static constexpr int kMaxDepth = 32;

    // The one JSON value of the text (blanks around it allowed); none when the text is not
    // JSON or nests deeper than maxDepth. A key given twice keeps its first place and its last
    // value, as with the library's reader.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, int maxDepth = kMaxDepth);
};
