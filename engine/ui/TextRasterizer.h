#pragma once
// Where text gets its glyphs: font metrics, line widths and the drawing of one line into a
// texture, for a font named as fontconfig names fonts ("DejaVu Sans", "DejaVu Sans:bold") at
// a size in pixels. The platform provides the implementation (SDL_ttf); logic that lays text
// out talks only to this interface.
#include <memory>
#include <string_view>

namespace engine {

class Texture;

struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it (positive)
    int lineSkip = 0;  // the distance between the baselines of two lines
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    virtual FontMetrics Metrics(std::string_view font, int pixelSize) = 0;
    virtual int MeasureWidth(std::string_view font, int pixelSize, std::string_view utf8) = 0;
    // Draws the line in white: each pixel's alpha becomes the larger of its own and the glyphs'
    // coverage. (x, top) is the line's top-left corner, counted from the texture's top row.
    virtual void DrawLine(std::string_view font, int pixelSize, std::string_view utf8, Texture& target, int x,
                          int top) = 0;

    // The rasterizer texts use; nullptr until the platform sets one (texts then draw nothing).
    static TextRasterizer* Default();
    static void SetDefault(std::shared_ptr<TextRasterizer> rasterizer);
};

}  // namespace engine
