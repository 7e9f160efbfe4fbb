// Splitting a line between a font and its fallback, and the real pair: Lemonada with DejaVu
// Sans for what it lacks.
#include "engine/sdl/text/FontRuns.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A font with ASCII and the Arabic letters, but no presentation forms and no arrows.
bool AsciiAndArabicLetters(char32_t cp) { return cp < 0x80 || (cp >= 0x0600 && cp <= 0x06FF); }

std::vector<FontRuns::Run> Runs(std::string_view text) {
    std::vector<FontRuns::Run> runs;
    runs.resize(FontRuns::Split(text, AsciiAndArabicLetters, runs));
    return runs;
}

}  // namespace

TEST(FontRuns, GivesTheFallbackOnlyWhatTheFontLacks) {
    const auto runs = Runs("Open \u25BE now \u2605");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].fallback);
    EXPECT_EQ(runs[0].text, "Open ");
    EXPECT_TRUE(runs[1].fallback);
    EXPECT_EQ(runs[1].text, "\u25BE");
    EXPECT_EQ(runs[2].text, " now ");
    EXPECT_TRUE(runs[3].fallback);
    EXPECT_EQ(runs[3].text, "\u2605");
}

TEST(FontRuns, AnIsolatedFormTheFontLacksIsDrawnAsItsLetter) {
    // "ﻦﻣ ﺍ": noon final, meem initial (both missing, no letter to stand for them), a space,
    // alef isolated (drawn as alef, U+0627).
    const auto runs = Runs("\uFEE6\uFEE3 \uFE8D");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].fallback);
    EXPECT_EQ(runs[0].text, "\uFEE6\uFEE3");
    EXPECT_FALSE(runs[1].fallback);
    EXPECT_EQ(runs[1].text, " \u0627");
    EXPECT_EQ(FontRuns::LetterOfIsolatedForm(0xFEF1), U'\u064A');
    EXPECT_EQ(FontRuns::LetterOfIsolatedForm(0xFEF2), 0u);  // yeh final is not isolated
    EXPECT_EQ(FontRuns::LetterOfIsolatedForm(U'a'), 0u);
}

TEST(FontRuns, ReusesItsRunsAndSurvivesBrokenBytes) {
    std::vector<FontRuns::Run> runs;
    EXPECT_EQ(FontRuns::Split("a\u25BEb\u25BEc", AsciiAndArabicLetters, runs), 5u);
    EXPECT_EQ(FontRuns::Split("xyz", AsciiAndArabicLetters, runs), 1u);
    EXPECT_EQ(runs[0].text, "xyz");
    EXPECT_EQ(runs.size(), 5u);  // kept for the next line
    const std::string broken = std::string("ok") + '\xE2' + '\x96';
    EXPECT_EQ(FontRuns::Split(broken, AsciiAndArabicLetters, runs), 2u);
    EXPECT_TRUE(runs[1].fallback);  // U+FFFD is nobody's glyph but the fallback's
    EXPECT_EQ(FontRuns::Split("", AsciiAndArabicLetters, runs), 0u);
}

class DefaultFont : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TtfTextRasterizer::InstallDefault());
        ttf = static_cast<TtfTextRasterizer*>(TextRasterizer::Default());
    }
    TtfTextRasterizer* ttf = nullptr;
};

TEST_F(DefaultFont, IsInstalledAndHasItsBoldAndTheirFallbacks) {
    EXPECT_NE(ttf->FileFor(Text::kDefaultFont), ttf->FileFor("DejaVu Sans"));
    EXPECT_NE(ttf->FileFor("Lemonada:bold"), ttf->FileFor(Text::kDefaultFont));
    EXPECT_EQ(TtfTextRasterizer::FallbackName("Lemonada:bold"), "DejaVu Sans:bold");
    EXPECT_EQ(TtfTextRasterizer::FallbackName("Lemonada"), "DejaVu Sans");
}

TEST_F(DefaultFont, DrawsLatinAccentsAndShapedArabicItselfAndTheRestFromTheFallback) {
    EXPECT_TRUE(ttf->DrawsWithoutFallback(Text::kDefaultFont, "Réglages, ¿Qué? Straße Ärger «Oui» Loading…"));
    // "ﺔﻴﺑﺮﻌﻟﺍ" (Arabic, shaped): the final alef isolated comes from the nominal letter.
    EXPECT_TRUE(ttf->DrawsWithoutFallback(Text::kDefaultFont, "ﺔﻴﺑﺮﻌﻟﺍ"));
    EXPECT_FALSE(ttf->DrawsWithoutFallback(Text::kDefaultFont, "\u25BE"));
    // The arrow the font lacks still takes room: it is drawn by DejaVu Sans.
    EXPECT_GT(ttf->MeasureWidth(Text::kDefaultFont, 20, "a\u25BEb"), ttf->MeasureWidth(Text::kDefaultFont, 20, "ab"));
}
