// Text layout with real font metrics (SDL_ttf, the default font): best fit, wrapping, line order.
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// Lays out labels with the installed font rasterizer and checks the chosen size, the line breaks
// and the placement of the block. Expected widths and heights are measured with the same
// rasterizer instead of being written as pixel numbers, so many checks hold whatever the font's
// exact metrics are. A test builds a scene, makes a label in it, sets the label's fields and then
// reads its lines, either after an explicit layout update or through a getter that has to reflect
// the new fields.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before `Default()` is read. A fatal failure here makes GoogleTest skip the
        // test body, so `r` is not used unset.
        ASSERT_TRUE(TtfTextRasterizer::InstallDefault());
        r = TextRasterizer::Default();
    }
    Text& Label(UiTestScene& s, glm::vec2 size, std::string text) {
        auto& o = s.Make("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text& t = o.AddComponent<Text>();
        t.SetText(std::move(text));
        return t;
    }
    // `start` and `length` count bytes of the label's text, not characters, which matters for
    // Arabic. The index is not checked, so callers assert the line count or loop within it.
    std::string LineText(Text& t, std::size_t i) {
        const TextLine& l = t.generator().lines()[i];
        return t.text().substr(l.start, l.length);
    }
    TextRasterizer* r = nullptr;
};

}  // namespace

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case { glm::vec2 rect; std::string text; };
    for (const Case& c : std::vector<Case>{{{150, 100}, "Sequins"}, {{1000, 30}, "Tap here"}, {{400, 400}, "Hi"}}) {
        UiTestScene s;
        Text& t = Label(s, c.rect, c.text);
        // Keeps the text on one line, so that `fits` can judge it by one width and one line skip.
        // Best fit must still respect the rectangle's width.
        t.horizontalOverflow = HorizontalWrapMode::Overflow;
        t.resizeTextForBestFit = true;
        t.resizeTextMinSize = 8;
        t.resizeTextMaxSize = 60;
        const int size = t.fontSizeUsed();
        auto fits = [&](int px) {
            return r->MeasureWidth(t.font, px, c.text) <= c.rect.x && r->Metrics(t.font, px).lineSkip <= c.rect.y;
        };
        EXPECT_TRUE(fits(size)) << c.text;
        // Size and size + 1 together pin the maximum: one must fit and the next must not. The
        // 30-high rectangle is limited by height, while "Hi" in 400 × 400 runs into the cap.
        if (size < 60) EXPECT_FALSE(fits(size + 1)) << c.text;
        else EXPECT_TRUE(fits(60)) << c.text;  // the maximum caps it
    }
}

TEST_F(TextLayout, BestFitWrapsBeforeShrinkingAndNeverBreaksAWord) {
    UiTestScene s;
    Text& t = Label(s, {120, 200}, "Watch an advert to unlock");
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 8;
    t.resizeTextMaxSize = 40;
    const int size = t.fontSizeUsed();
    ASSERT_GT(t.generator().lines().size(), 1u);
    for (const TextLine& l : t.generator().lines()) EXPECT_LE(l.width, 120) << size;
    // A word broken across lines leaves pieces that are not in the set: "unlock" split as "unl"
    // and "ock" fails on either one.
    auto wholeWords = [&] {
        const std::set<std::string> words{"Watch", "an", "advert", "to", "unlock"};
        for (std::size_t i = 0; i < t.generator().lines().size(); ++i) {
            std::istringstream line(LineText(t, i));
            for (std::string w; line >> w;)
                if (!words.contains(w)) return false;
        }
        return true;
    };
    EXPECT_TRUE(wholeWords());
    // At the cap there is no larger size that best fit could have chosen.
    if (size == 40) return;
    // One size up, a word has to break or the lines exceed the height.
    t.resizeTextForBestFit = false;
    t.fontSize = size + 1;
    // Without this, lines below the rectangle would be cut off and the block's height would not
    // show that they exceed 200.
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_TRUE(t.blockSize().y > 200 || !wholeWords()) << size;
}

TEST_F(TextLayout, BestFitFallsBackToTheMinimumWhenNothingFits) {
    UiTestScene s;
    Text& t = Label(s, {20, 10}, "Impossible");
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 12;
    t.resizeTextMaxSize = 30;
    // The minimum wins over the rectangle: the text stays at 12 and is allowed not to fit.
    EXPECT_EQ(t.fontSizeUsed(), 12);
}

TEST_F(TextLayout, WrapsAtSpacesAndLineFeeds) {
    UiTestScene s;
    // Just wide enough for two words, with a pixel to spare, so "gamma" has to move down. The
    // space or line feed at a break belongs to neither line.
    const int width = r->MeasureWidth(Text::kDefaultFont, 20, "alpha beta") + 1;
    Text& t = Label(s, {static_cast<float>(width), 300}, "alpha beta gamma\nend");
    t.fontSize = 20;
    t.UpdateLayout();
    ASSERT_EQ(t.generator().lines().size(), 3u);
    EXPECT_EQ(LineText(t, 0), "alpha beta");
    EXPECT_EQ(LineText(t, 1), "gamma");
    EXPECT_EQ(LineText(t, 2), "end");
    EXPECT_LT(t.generator().lines()[0].top, t.generator().lines()[1].top);
}

// Display-order right-to-left text reads from its right end: "ccc bbb aaa" stands for a
// sentence whose first word is "aaa".
TEST_F(TextLayout, RightToLeftTextBreaksFromTheRightWithTheFirstLineOnTop) {
    UiTestScene s;
    const int width = r->MeasureWidth(Text::kDefaultFont, 20, "bbb aaa") + 1;
    Text& t = Label(s, {static_cast<float>(width), 300}, "ccc bbb aaa\nddd eee");
    t.fontSize = 20;
    // The negative spacing goes with breaking from the right; the tops must still increase down
    // the block. "bbb aaa" is taken first and "ccc" is left for the second line. The line feed
    // still separates paragraphs in their stored order, so "ddd eee" comes last.
    t.lineSpacing = -1;
    t.UpdateLayout();
    ASSERT_EQ(t.generator().lines().size(), 3u);
    EXPECT_EQ(LineText(t, 0), "bbb aaa");
    EXPECT_EQ(LineText(t, 1), "ccc");
    EXPECT_EQ(LineText(t, 2), "ddd eee");
    EXPECT_LT(t.generator().lines()[0].top, t.generator().lines()[1].top);
    EXPECT_LT(t.generator().lines()[1].top, t.generator().lines()[2].top);
}

TEST_F(TextLayout, AShapedArabicParagraphWrapsWithItsFirstWordsOnTop) {
    UiTestScene s;
    const std::string logical = "اختر تصميمك المفضل ثم المسه بإصبعك لتقلب الترتر";
    const std::string shaped = ArabicShaper::Shape(logical, ArabicShaper::Direction::RightToLeft);
    Text& t = Label(s, {160, 400}, shaped);
    t.fontSize = 20;
    t.lineSpacing = -1;
    t.UpdateLayout();
    const auto& lines = t.generator().lines();
    ASSERT_GE(lines.size(), 3u);
    // The top line holds the end of the display string: the sentence's first words, shaped as
    // they are on their own.
    EXPECT_EQ(lines[0].start + lines[0].length, shaped.size());
    // Arabic letters join only within a word, so two words shaped alone match the end of the whole
    // shaped string. How many words fit depends on the width of 160 and size 20: change either and
    // this expectation may have to change too.
    EXPECT_EQ(LineText(t, 0), ArabicShaper::Shape("اختر تصميمك", ArabicShaper::Direction::RightToLeft));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Going down the block, lines step back through the string, until the last one starts at
        // byte 0.
        EXPECT_LT(lines[i].start, lines[i - 1].start);
        EXPECT_GT(lines[i].top, lines[i - 1].top);
        EXPECT_LE(lines[i].width, 160);
    }
    EXPECT_EQ(lines.back().start, 0u);
}

TEST_F(TextLayout, ARightToLeftLayoutMirrorsTheAlignment) {
    UiTestScene s;
    s.canvas.direction = LayoutDirection::RightToLeft;
    Text& t = Label(s, {400, 100}, "Sequins");
    t.fontSize = 20;
    for (auto [set, shown] : {std::pair{TextAnchor::UpperLeft, TextAnchor::UpperRight},
                              std::pair{TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
                              std::pair{TextAnchor::LowerCenter, TextAnchor::LowerCenter}}) {
        t.alignment = set;
        // The new alignment is read back only after the canvas has been laid out. Left and right
        // swap, the vertical part stays, and centre has nothing to mirror.
        s.canvas.UpdateLayout();
        EXPECT_EQ(t.ShownAlignment(), shown);
    }
    // Upper left in a right-to-left layout: the block's right edge on the rectangle's.
    t.alignment = TextAnchor::UpperLeft;
    s.canvas.UpdateLayout();
    const Rect& rect = RectTransform::Of(t.gameObject())->rect();
    EXPECT_FLOAT_EQ(t.BlockTopLeft().x + t.blockSize().x, rect.x + rect.width);
    // The label is still set to upper left, so only the canvas's direction moves the block back to
    // the left edge.
    s.canvas.direction = LayoutDirection::LeftToRight;
    s.canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(t.BlockTopLeft().x, rect.x);
}

TEST_F(TextLayout, TruncatesLinesBelowTheRectangle) {
    UiTestScene s;
    const int skip = r->Metrics(Text::kDefaultFont, 20).lineSkip;
    // Room for two and a half lines: with a skip of 24 the height is 60, and a third line would
    // end at 72. Only whole lines are kept.
    Text& t = Label(s, {1000, static_cast<float>(skip * 2 + skip / 2)}, "1\n2\n3\n4");
    t.fontSize = 20;
    t.UpdateLayout();
    EXPECT_EQ(t.generator().lines().size(), 2u);
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.UpdateLayout();
    EXPECT_EQ(t.generator().lines().size(), 4u);
}

TEST_F(TextLayout, MissingFontFallsBackToDejaVuSans) {
    testing_support::LogCapture log;
    // The cast is unchecked and relies on `SetUp` having installed this type as the default.
    auto* ttf = static_cast<TtfTextRasterizer*>(r);
    EXPECT_EQ(ttf->FileFor("No Such Font Family"), ttf->FileFor("DejaVu Sans"));
    EXPECT_TRUE(log.Contains("No Such Font Family"));
}

// The literal is already in shaped forms and display order, so it goes to the rasterizer without
// `ArabicShaper`.
TEST_F(TextLayout, ArabicPresentationFormsHaveGlyphs) {
    // The shaped forms must render with the default font, not as empty boxes of zero width.
    EXPECT_GT(r->MeasureWidth(Text::kDefaultFont, 20, "ﺔﻴﺑﺮﻌﻟﺍ"), 20);
}
