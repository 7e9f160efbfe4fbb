#pragma once
// Lays a text out in a rectangle: lines broken at spaces and at line feeds (a word wider than
// the rectangle is broken between characters), the font size chosen by best fit, and where
// each line goes. Sizes are measured in screen pixels: a font size in canvas units times the
// canvas's scale factor.
//
// Best fit picks the largest size in [min, max] at which the text fits: every line within the
// width without breaking a word, and all lines within the height. Lines that do not fit the
// height are dropped unless vertical overflow is allowed.
//
// A negative line spacing marks text shaped for right-to-left display (each paragraph one
// display-order string): its paragraphs are broken from their right end, where reading starts,
// so that the first line is on top and the last one is the short one. Lines are one line
// skip apart whatever the sign.
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRasterizer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::string_view font;
    int fontSize = 14;
    float scaleFactor = 1;
    glm::vec2 extents{0};  // the rectangle, canvas units
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

struct TextLine {
    std::uint32_t start = 0;   // byte range of the text
    std::uint32_t length = 0;
    int width = 0;             // pixels
    int top = 0;               // pixels below the top of the block
};

class TextGenerator {
public:
    TextGenerator() { lines_.reserve(8); }

    void Populate(std::string_view text, const TextSettings& settings, TextRasterizer& rasterizer);

    const std::vector<TextLine>& lines() const { return lines_; }
    int fontSizeUsed() const { return fontSizeUsed_; }
    int pixelSize() const { return pixelSize_; }
    const FontMetrics& metrics() const { return metrics_; }
    // The block of lines, in pixels.
    int blockWidth() const { return blockWidth_; }
    int blockHeight() const { return blockHeight_; }

private:
    // Breaks the text into lines at one size; true when it fits the rectangle.
    bool LayoutAt(int fontSize, std::string_view text, const TextSettings& s, TextRasterizer& r);
    void BreakParagraph(std::string_view text, std::uint32_t begin, std::uint32_t end, int maxWidth,
                        std::string_view font, TextRasterizer& r);
    void BreakParagraphFromEnd(std::string_view text, std::uint32_t begin, std::uint32_t end, int maxWidth,
                               std::string_view font, TextRasterizer& r);
    void PushLine(std::string_view text, std::uint32_t begin, std::uint32_t end, std::string_view font,
                  TextRasterizer& r);
    void PlaceLines(const TextSettings& s);

    std::vector<TextLine> lines_;
    FontMetrics metrics_;
    int fontSizeUsed_ = 0;
    int pixelSize_ = 0;
    int advance_ = 0;
    int blockWidth_ = 0;
    int blockHeight_ = 0;
    bool brokeWord_ = false;
};

}  // namespace engine
