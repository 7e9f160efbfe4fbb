/*
 * Finds line ranges and positions for a string by asking the rasterizer how wide candidate runs
 * are; no glyph is drawn here. Populate runs one or more layout passes, each of which rebuilds the
 * shared member state (lines, metrics, block size, broken-word flag) for one font size. A pass
 * splits the text at line feeds and hands each paragraph to a forward or a backward breaker,
 * chosen by the sign of the line spacing. PlaceLines must come last, because it trims what the
 * final pass left and gives the lines their tops.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In UTF-8 the bytes after a character's first one have the top bits 10: é is C3 A9, and A9 & C0
// gives 80.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Moves at least one byte, so loops built on it make progress.
std::uint32_t NextCodePoint(std::string_view text, std::uint32_t i) {
    ++i;
    while (i < text.size() && IsContinuationByte(text[i])) ++i;
    return i;
}

// Needs i > 0: the index is unsigned and would wrap round below zero.
std::uint32_t PreviousCodePoint(std::string_view text, std::uint32_t i) {
    --i;
    while (i > 0 && IsContinuationByte(text[i])) --i;
    return i;
}

// Rounds to the nearest pixel but never below 1: size 14 at scale 1.5 gives 21, size 10 at scale
// 0.04 gives 1.
int PixelSizeFor(int fontSize, float scale) { return std::max(1, static_cast<int>(std::lround(fontSize * scale))); }

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextSettings& s, TextRasterizer& r) {
    int size = s.fontSize;
    if (s.bestFit) {
        // Limits given the wrong way round collapse to the smaller one: min 40 and max 10 try size
        // 10 alone.
        const int lo = std::max(1, std::min(s.minSize, s.maxSize));
        size = lo;
        // Going down from the top makes the first size that fits the largest one. Every step is a
        // full layout, up to 31 of them for the range 10 to 40. If none fits, the smallest size
        // stays.
        for (int candidate = std::max(s.maxSize, lo); candidate >= lo; --candidate)
            if (LayoutAt(candidate, text, s, r)) {
                size = candidate;
                break;
            }
    }
    // The result is ignored on purpose: a text that does not fit is still laid out, and PlaceLines
    // decides which lines remain.
    LayoutAt(size, text, s, r);
    PlaceLines(s);
}

bool TextGenerator::LayoutAt(int fontSize, std::string_view text, const TextSettings& s, TextRasterizer& r) {
    fontSizeUsed_ = fontSize;
    pixelSize_ = PixelSizeFor(fontSize, s.scaleFactor);
    metrics_ = r.Metrics(s.font, pixelSize_);
    // The sign of the spacing only picks the breaking direction, so the distance uses its absolute
    // value: a line skip of 20 gives 30 for both 1.5 and -1.5.
    advance_ = static_cast<int>(std::lround(metrics_.lineSkip * std::abs(s.lineSpacing)));
    lines_.clear();
    brokeWord_ = false;
    // Rounds the width to whole pixels (100.4 gives 100, 100.5 gives 101); -1 tells the breakers
    // that there is no limit.
    const int maxWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap
                             ? static_cast<int>(std::floor(s.extents.x * s.scaleFactor + 0.5f))
                             : -1;
    std::uint32_t begin = 0;
    const auto size = static_cast<std::uint32_t>(text.size());
    // Runs once even for an empty text, and once more after a final line feed, so "a\n" yields two
    // lines, the second one empty.
    while (true) {
        std::uint32_t end = begin;
        while (end < size && text[end] != '\n') ++end;
        if (s.lineSpacing < 0) BreakParagraphFromEnd(text, begin, end, maxWidth, s.font, r);
        else BreakParagraph(text, begin, end, maxWidth, s.font, r);
        if (end >= size) break;
        begin = end + 1;
    }
    blockWidth_ = 0;
    for (const TextLine& l : lines_) blockWidth_ = std::max(blockWidth_, l.width);
    const int n = static_cast<int>(lines_.size());
    // The first line takes a full line skip and each further one adds the advance: three lines
    // with skip 20 and advance 30 are 80 high.
    blockHeight_ = n == 0 ? 0 : metrics_.lineSkip + (n - 1) * advance_;
    const float limitW = s.extents.x * s.scaleFactor + 0.5f, limitH = s.extents.y * s.scaleFactor + 0.5f;
    // A broken word counts as not fitting although its pieces do, which makes best fit go on to a
    // smaller size. The width is checked in overflow mode too.
    return !brokeWord_ && static_cast<float>(blockWidth_) <= limitW && static_cast<float>(blockHeight_) <= limitH;
}

void TextGenerator::PushLine(std::string_view text, std::uint32_t begin, std::uint32_t end, std::string_view font,
                             TextRasterizer& r) {
    while (end > begin && text[end - 1] == ' ') --end;  // trailing spaces take no room
    const int width = end > begin ? r.MeasureWidth(font, pixelSize_, text.substr(begin, end - begin)) : 0;
    lines_.push_back({begin, end - begin, width, 0});
}

void TextGenerator::BreakParagraph(std::string_view text, std::uint32_t begin, std::uint32_t end, int maxWidth,
                                   std::string_view font, TextRasterizer& r) {
    // An empty paragraph still gets a line, so blank lines keep their height.
    if (maxWidth < 0 || begin == end) {
        PushLine(text, begin, end, font, r);
        return;
    }
    // Measures the whole run from the line's start instead of adding up word widths, so the spaces
    // between words are counted.
    auto width = [&](std::uint32_t a, std::uint32_t b) { return r.MeasureWidth(font, pixelSize_, text.substr(a, b - a)); };
    std::uint32_t lineStart = begin;
    while (lineStart < end) {
        std::uint32_t fitEnd = lineStart;  // end of the last word that fits on this line
        std::uint32_t scan = lineStart;
        while (scan < end) {
            std::uint32_t wordEnd = scan;
            while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
            if (width(lineStart, wordEnd) > maxWidth) break;
            fitEnd = scan = wordEnd;
        }
        if (fitEnd == lineStart) {
            // Not even the first word fits: break it between characters, at least one per line.
            brokeWord_ = true;
            // Taking one character whatever its width is what guarantees that the outer loop ends
            // in a very narrow rectangle.
            std::uint32_t cut = NextCodePoint(text, lineStart);
            // With 10-pixel glyphs and 30 pixels of room, "abcdefgh" becomes "abc", "def" and
            // "gh".
            for (std::uint32_t next = cut; next < end && text[next] != ' ' && width(lineStart, NextCodePoint(text, next)) <= maxWidth;)
                cut = next = NextCodePoint(text, next);
            fitEnd = cut;
        }
        PushLine(text, lineStart, fitEnd, font, r);
        lineStart = fitEnd;
        while (lineStart < end && text[lineStart] == ' ') ++lineStart;  // the break eats the spaces
    }
}

// The mirror image of BreakParagraph for display-order right-to-left text, whose reading starts
// at the right end: each line takes the longest run of whole words that fits, from the right.
void TextGenerator::BreakParagraphFromEnd(std::string_view text, std::uint32_t begin, std::uint32_t end,
                                          int maxWidth, std::string_view font, TextRasterizer& r) {
    if (maxWidth < 0 || begin == end) {
        PushLine(text, begin, end, font, r);
        return;
    }
    auto width = [&](std::uint32_t a, std::uint32_t b) { return r.MeasureWidth(font, pixelSize_, text.substr(a, b - a)); };
    std::uint32_t lineEnd = end;
    while (lineEnd > begin && text[lineEnd - 1] == ' ') --lineEnd;
    while (lineEnd > begin) {
        std::uint32_t fitStart = lineEnd;  // start of the last word that fits on this line
        std::uint32_t scan = lineEnd;
        // With room for five equal glyphs, "aa bb cc" gives "bb cc" first and "aa" second.
        while (scan > begin) {
            std::uint32_t wordStart = scan;
            while (wordStart > begin && text[wordStart - 1] == ' ') --wordStart;
            while (wordStart > begin && text[wordStart - 1] != ' ') --wordStart;
            if (width(wordStart, lineEnd) > maxWidth) break;
            fitStart = scan = wordStart;
        }
        if (fitStart == lineEnd) {
            // Not even the last word fits: break it between characters, at least one per line.
            brokeWord_ = true;
            // lineEnd > begin holds here, as PreviousCodePoint requires.
            std::uint32_t cut = PreviousCodePoint(text, lineEnd);
            for (std::uint32_t prev = cut; prev > begin && text[prev - 1] != ' ' &&
                                           width(PreviousCodePoint(text, prev), lineEnd) <= maxWidth;)
                cut = prev = PreviousCodePoint(text, prev);
            fitStart = cut;
        }
        PushLine(text, fitStart, lineEnd, font, r);
        lineEnd = fitStart;
        while (lineEnd > begin && text[lineEnd - 1] == ' ') --lineEnd;  // the break eats the spaces
    }
}

// Truncation drops whole lines from the end of the list. The block size is then computed again,
// since the widest line may be among those dropped.
void TextGenerator::PlaceLines(const TextSettings& s) {
    if (s.verticalOverflow == VerticalWrapMode::Truncate && !lines_.empty()) {
        const float limit = s.extents.y * s.scaleFactor + 0.5f;
        std::size_t keep = 0;
        // With skip and advance 20 and a height of 50 pixels, lines ending at 20 and 40 stay and
        // one ending at 60 goes. A rectangle lower than one line keeps none.
        while (keep < lines_.size() && static_cast<float>(metrics_.lineSkip + static_cast<int>(keep) * advance_) <= limit)
            ++keep;
        lines_.resize(keep);
        const int n = static_cast<int>(keep);
        blockHeight_ = n == 0 ? 0 : metrics_.lineSkip + (n - 1) * advance_;
        blockWidth_ = 0;
        for (const TextLine& l : lines_) blockWidth_ = std::max(blockWidth_, l.width);
    }
    const int n = static_cast<int>(lines_.size());
    for (int i = 0; i < n; ++i) lines_[static_cast<std::size_t>(i)].top = i * advance_;
}

}  // namespace engine
