#pragma once
// A text widget: UTF-8 in a font (fontconfig name; Lemonada, rounded Latin and Arabic, by
// default, with DejaVu Sans for what it lacks) at a size in canvas units, broken into lines
// inside the rectangle, aligned, coloured. Glyphs are rasterised in
// white at the canvas's pixel density into a texture of the whole block and tinted when drawn;
// the texture is remade only when the text or its layout changes.
//
// Right-to-left text is expected in display order (ArabicShaper) with a negative line spacing:
// each paragraph is then broken from its right end, so its first line is on top. In a
// right-to-left layout the alignment shows mirrored (left and right swapped).
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

#include <memory>
#include <string>

namespace engine {

class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "Lemonada";

    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    // The logical text the shown one was made from (before shaping into display order).
    const std::string& source() const { return source_; }
    void SetText(std::string text);
    // Shows a shaped text and keeps the logical text it came from.
    void SetText(std::string shown, std::string source);

    std::string font = kDefaultFont;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The size the layout used: the one best fit chose, or fontSize.
    int fontSizeUsed();
    // The laid-out block in canvas units (the text's extent as drawn).
    glm::vec2 blockSize();
    // The width of the text on one line and the height of one line, in canvas units.
    glm::vec2 PreferredSize();
    // Lays the text out now if anything changed (drawing does it too).
    void UpdateLayout();
    const TextGenerator& generator() const { return generator_; }
    // Where the block's top-left corner sits in the object's own space.
    glm::vec2 BlockTopLeft();
    // The alignment as shown: mirrored in a right-to-left layout.
    TextAnchor ShownAlignment() const;

    void Populate(QuadBatch& batch, const DrawContext& ctx) override;

private:
    struct LayoutKey {
        std::string font;
        int fontSize = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0, scale = 0;
        glm::vec2 extents{0};
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        bool bestFit = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
    };
    bool KeyMatches(const LayoutKey& k, float scale, glm::vec2 extents) const;
    void UpdateLayoutAt(float scale);
    void Rasterize(TextRasterizer& r);
    glm::vec2 LaidOutBlock() const;
    glm::vec2 LaidOutTopLeft() const;
    float ScaleFactor() const;

    std::string text_;
    std::string source_;
    TextGenerator generator_;
    LayoutKey key_;
    std::unique_ptr<Texture> texture_;
    int pad_ = 0;  // pixels of room on each side for glyphs that overhang their advance
    bool textDirty_ = true;
    bool warnedNoRasterizer_ = false;
};

}  // namespace engine
