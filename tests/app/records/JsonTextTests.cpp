// The text layer under every record: float formatting and the first-value reader.
#include "app/records/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using nlohmann::ordered_json;

// The text is the exact expected output, character for character, not just something that reads
// back to the same number.
struct FloatCase {
    float value;
    const char* text;
};

class FloatFormat : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormat, WritesShortestTextOfThe32BitValue) {
    const auto& c = GetParam();
    EXPECT_EQ(JsonText::FormatFloat(c.value), c.text);
    // The number stored in a document prints the same way through the writer.
    EXPECT_EQ(JsonText::Write(ordered_json(JsonText::FloatToNumber(c.value))), c.text);
}

// Widened to 64 bits, 0.917f is 0.9169999957..., so a writer that printed the stored double in
// full would fail the first case. Whole values carry no decimal point, and small exponents keep
// two digits, as in 1e-07. The last case is the largest finite float.
INSTANTIATE_TEST_SUITE_P(Cases, FloatFormat,
                         testing::Values(FloatCase{0.917f, "0.917"}, FloatCase{1.0f, "1"}, FloatCase{0.1f, "0.1"},
                                         FloatCase{1e-7f, "1e-07"}, FloatCase{0.0f, "0"}, FloatCase{0.5f, "0.5"},
                                         FloatCase{0.92156863f, "0.92156863"}, FloatCase{0.015686275f, "0.015686275"},
                                         FloatCase{-2.25f, "-2.25"}, FloatCase{16777216.0f, "16777216"},
                                         FloatCase{3.4028235e38f, "3.4028235e+38"}));

// The value is rounded twice here, first to a double and then to a float. That can end on a
// different float than reading the text straight as 32 bits, which is why the tests below compare
// through this function.
float ReadBack(const std::string& text) {
    // What any JSON reader does: parse a 64-bit number, then narrow it.
    return static_cast<float>(ordered_json::parse(text).get<double>());
}

TEST(FloatFormat, ValueThatDoubleRoundingWouldMissReadsBackExactly) {
    // 7.038531e-26 is the shortest text of this float, but read as a 64-bit number and narrowed
    // it lands on the neighbouring float.
    const float value = std::bit_cast<float>(std::uint32_t{0x15AE43FD});
    char buf[32];
    // to_chars writes no terminating zero, so the returned end pointer is what bounds the string
    // built on the next line.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    const std::string shortest(buf, end);
    // If the shortest text did read back correctly, the checks below would pass without exercising
    // the special case, so the test stops here.
    ASSERT_NE(ReadBack(shortest), value) << "precondition: " << shortest;
    EXPECT_EQ(ReadBack(JsonText::FormatFloat(value)), value);
    EXPECT_EQ(static_cast<float>(JsonText::FloatToNumber(value)), value);
}

TEST(FloatFormat, RandomFloatsReadBackToTheSameValue) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // The 32 random bits are taken as the float's own bits, which spreads the values over all
        // exponents and both signs instead of one narrow range.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // NaN and infinity are written as null, which ReadBack could not turn into a number.
        if (!std::isfinite(value)) continue;
        const std::string text = JsonText::FormatFloat(value);
        ASSERT_EQ(ReadBack(text), value) << text;
        // Fifteen is the longest form needed: a sign, nine digits, a point and a four-character
        // exponent, as in -1.17549435e-38.
        ASSERT_LE(text.size(), 15u) << text;
    }
}

TEST(FloatFormat, NonFiniteBecomesNull) {
    EXPECT_EQ(JsonText::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(JsonText::FormatFloat(std::numeric_limits<float>::infinity()), "null");
}

// A sorted map would write a, m, z. The expected z, a, m shows that the order of insertion
// survives.
TEST(JsonWriter, CompactWithKeysInInsertionOrder) {
    ordered_json j;
    j["z"] = 1;
    j["a"] = ordered_json::array({true, nullptr, "x\"y"});
    j["m"] = ordered_json::object();
    EXPECT_EQ(JsonText::Write(j), R"({"z":1,"a":[true,null,"x\"y"],"m":{}})");
}

// The JSON library's dump throws on invalid UTF-8 by default. Here the bad byte FF becomes EF BF
// BD, the UTF-8 form of the replacement character U+FFFD, and the rest of the text is kept.
TEST(JsonWriter, InvalidUtf8IsReplacedNotFatal) {
    ordered_json j;
    j["Name"] = std::string("ab\xFF", 3);
    EXPECT_EQ(JsonText::Write(j), "{\"Name\":\"ab\xEF\xBF\xBD\"}");
}

// The name becomes the suffix of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct FirstValueCase {
    const char* name;
    std::string text;
    std::string expected;  // the value written back, or empty for none
};

class FirstValue : public testing::TestWithParam<FirstValueCase> {};

TEST_P(FirstValue, ReadsTheFirstValueAndIgnoresTheRest) {
    const auto& c = GetParam();
    const auto value = JsonText::ReadFirst(c.text);
    if (c.expected.empty()) {
        // The streamed message is evaluated when the check fails, which is when a value is
        // present, so the dereference is valid there.
        EXPECT_FALSE(value.has_value()) << JsonText::Write(*value);
    } else {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(JsonText::Write(*value), c.expected);
    }
}

// A brace inside a string must not close anything, as in TrailingGarbage and EscapedQuoteInString.
// In Mismatched the counts of opening and closing brackets agree but their kinds do not, and
// BrokenInside is closed properly around bad content; both must give no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstValue,
    testing::Values(
        FirstValueCase{"Plain", R"({"status":200})", R"({"status":200})"},
        FirstValueCase{"PaddingBytes", std::string(R"({"status":200})") + "\x05\x05\x05\x05\x05", R"({"status":200})"},
        FirstValueCase{"FullPaddingBlock", std::string(R"({"status":1})") + std::string(16, '\x10'), R"({"status":1})"},
        FirstValueCase{"TrailingGarbage", R"({"a":[1,{"b":"}"}]} trailing {{{)", R"({"a":[1,{"b":"}"}]})"},
        FirstValueCase{"SecondObject", R"({"a":1}{"a":2})", R"({"a":1})"},
        FirstValueCase{"EscapedQuoteInString", R"({"a":"x\"}"}garbage)", R"({"a":"x\"}"})"},
        FirstValueCase{"LeadingBlanksAndBom", "\xEF\xBB\xBF \n\t{\"a\":1}", R"({"a":1})"},
        FirstValueCase{"ScalarThenPadding", "200\x03\x03\x03", "200"},
        FirstValueCase{"Empty", "", ""}, FirstValueCase{"OnlyBlanks", " \n ", ""},
        FirstValueCase{"OnlyPadding", std::string(16, '\x10'), ""},
        FirstValueCase{"Unterminated", R"({"a":[1,2)", ""}, FirstValueCase{"BrokenInside", R"({"a":,}xx)", ""},
        FirstValueCase{"Mismatched", R"({"a":[1}]})", ""}),
    [](const testing::TestParamInfo<FirstValueCase>& p) { return std::string(p.param.name); });

// The result is the offset just past the first value: 100000 opening and 100000 closing brackets
// give 200000, where the tail begins. A scan that called itself per bracket would need 100000
// stack frames.
TEST(FirstValueEnd, DeepNestingDoesNotRecurse) {
    const std::string text = std::string(100000, '[') + std::string(100000, ']') + "tail";
    EXPECT_EQ(JsonText::FirstValueEnd(text), 200000u);
}

}  // namespace
