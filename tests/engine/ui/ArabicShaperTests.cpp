// Arabic shaping: display order and presentation forms, compared code point by code point.
#include "engine/ui/ArabicShaper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ArabicShaper;

namespace {

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::u32string Shaped(const std::string& logical) { return Decode(ArabicShaper::Shape(logical)); }

}  // namespace

TEST(ArabicShaper, WordComesOutReversedInJoinedForms) {
    // "العربية": alef, lam, ain, reh, beh, yeh, teh marbuta. Alef and reh do not join to the
    // left, so lam and beh start new joined runs.
    EXPECT_EQ(Shaped("العربية"), U"\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D");
    // The same word as the language chooser shows it, already in display forms.
    EXPECT_EQ(Shaped("العربية"), Decode("ﺔﻴﺑﺮﻌﻟﺍ"));
}

TEST(ArabicShaper, LamAlefBecomesOneLigatureWithoutAFiller) {
    EXPECT_EQ(Shaped("لا"), U"\uFEFB");
    // Joined on the right: beh, lam-alef → final ligature after an initial beh.
    EXPECT_EQ(Shaped("بلا"), U"\uFEFC\uFE91");
}

TEST(ArabicShaper, LatinAndDigitsKeepTheirOrderInsideRightToLeftLines) {
    const std::u32string word = U"\uFEF2\uFE91\uFEAE\uFECB";  // "عربي" in display order
    struct Case { std::string logical; std::u32string display; };
    for (const Case& c : std::vector<Case>{
             {"عربي 123 abc", U"abc 123 " + word},
             {"عربي 50", U"50 " + word},
             {"(عربي)", U"(" + word + U")"},  // brackets mirror around a right-to-left run
             {"abc عربي", U"abc " + word},    // a left-to-right line keeps its start on the left
         })
        EXPECT_EQ(Shaped(c.logical), c.display) << c.logical;
}

TEST(ArabicShaper, EachLineIsItsOwnParagraph) {
    EXPECT_EQ(Shaped("لا\nabc"), U"\uFEFB\nabc");
    EXPECT_EQ(Shaped(""), U"");
}

TEST(ArabicShaper, TellsRightToLeftText) {
    EXPECT_TRUE(ArabicShaper::HasRightToLeft("abc عربي"));
    EXPECT_FALSE(ArabicShaper::HasRightToLeft("abc 123 ()"));
}
