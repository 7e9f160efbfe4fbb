// The reader for text from outside: the values the library's reader gives, within a depth
// bound, for objects of any number of keys.
#include "app/records/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::ordered_json;

// The two runs are equally long, so the depth is exactly the bracket count and the innermost pair
// is empty: depth 3 with square brackets gives [[[]]].
std::string Nested(int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

// An object member needs a value, so the chain ends in the number 1: depth 2 gives {"k":{"k":1}}.
// The number adds no level of its own.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"k":)";
    text += "1";
    text += std::string(static_cast<std::size_t>(depth), '}');
    return text;
}

// Both results are compared as dumped text, so key order and number kind count as well as values.
// In the repeated-key case, b keeps its first place and takes its last value, giving
// {"b":3,"a":2}.
TEST(JsonReader, GivesWhatTheLibrarysReaderGives) {
    for (const char* text : {
             R"({"ID":"3--Heart","FrontColor":{"r":1,"g":0.5,"b":0.25,"a":1},"Locked":false,"n":null})",
             R"([1,-2,18446744073709551615,1.5e-7,"\u00e9\ud83d\ude00",[],{}])",
             R"(  "just a text"  )",
             "42",
             R"({"b":1,"a":2,"b":3})",
             R"({"z":{"y":[{"x":true}]},"a":[[1,2],[3]]})",
         }) {
        const auto read = JsonReader::Parse(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->dump(), ordered_json::parse(text).dump()) << text;
    }
}

TEST(JsonReader, RefusesWhatIsNotOneJsonValue) {
    for (const char* text : {"", "   ", "{", R"({"a":})", "[1,]", R"({"a":1} trailing)", "[1] [2]", "nul",
                             "\"\xff\"", R"({"a" 1})", "01"}) {
        EXPECT_FALSE(JsonReader::Parse(text)) << text;
    }
}

TEST(JsonReader, NestingIsBoundedAtTheDepthLimit) {
    EXPECT_TRUE(JsonReader::Parse(Nested(JsonReader::kMaxDepth, '[', ']')));
    EXPECT_FALSE(JsonReader::Parse(Nested(JsonReader::kMaxDepth + 1, '[', ']')));
    EXPECT_TRUE(JsonReader::Parse(NestedObjects(JsonReader::kMaxDepth)));
    EXPECT_FALSE(JsonReader::Parse(NestedObjects(JsonReader::kMaxDepth + 1)));
    // The second argument replaces the default limit: four levels against a limit of three are
    // refused.
    EXPECT_FALSE(JsonReader::Parse(NestedObjects(4), 3));
    // Brackets that never close stop at the limit instead of growing with the text.
    EXPECT_FALSE(JsonReader::Parse(std::string(1 << 20, '[')));
}

TEST(JsonReader, AnObjectOfManyKeysKeepsEveryKeyInItsPlace) {
    constexpr int kKeys = 70000;
    std::string text = "{";
    // The first key goes in without a comma, so the text starts {"k0":0,"k1":1.
    for (int i = 0; i < kKeys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    // Repeats past the point where the index takes over: first place, last value.
    text += R"(,"k3":"three","k40000":"forty thousand"})";
    const auto read = JsonReader::Parse(text);
    ASSERT_TRUE(read);
    // The two repeated keys must not add entries, so the size stays at 70000.
    ASSERT_EQ(read->size(), static_cast<std::size_t>(kKeys));
    auto entry = read->begin();
    for (int i = 0; i < kKeys; ++i, ++entry) ASSERT_EQ(entry.key(), "k" + std::to_string(i));
    EXPECT_EQ(read->at("k3"), "three");
    EXPECT_EQ(read->at("k40000"), "forty thousand");
    // The last distinct key was not repeated, so it still holds its own number.
    EXPECT_EQ(read->at("k69999"), 69999);
}

}  // namespace
