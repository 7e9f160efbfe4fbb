#pragma once
// Text rasterisation with SDL_ttf: fonts found by fontconfig name, opened once per pixel size,
// lines rendered antialiased. Each font has DejaVu Sans (in the same style) as its fallback:
// glyphs the font lacks are drawn from it, on the same baseline (FontRuns), and a font that is
// not installed is replaced by it with a warning. A font whose own line metrics do not hold
// together (Lemonada gives a positive descent and a line skip shorter than its letters) is
// measured from its tallest and deepest letters instead. Needs no video device (TTF_Init only).
#include "engine/sdl/text/FontRuns.h"
#include "engine/ui/TextRasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

class TtfTextRasterizer final : public TextRasterizer {
public:
    // nullptr when SDL_ttf cannot start or not even the fallback font exists.
    static std::shared_ptr<TtfTextRasterizer> Create();
    // Makes a rasterizer the default for texts unless one is set already; false on failure.
    static bool InstallDefault();
    ~TtfTextRasterizer() override;

    FontMetrics Metrics(std::string_view font, int pixelSize) override;
    int MeasureWidth(std::string_view font, int pixelSize, std::string_view utf8) override;
    void DrawLine(std::string_view font, int pixelSize, std::string_view utf8, Texture& target, int x,
                  int top) override;

    static constexpr const char* kFallbackFamily = "DejaVu Sans";

    // The file a font name resolves to (its fallback when it is not installed).
    const std::string& FileFor(std::string_view font);
    // Whether the font itself draws every glyph of the text (nothing from the fallback).
    bool DrawsWithoutFallback(std::string_view font, std::string_view utf8);
    // The fallback of a font name: DejaVu Sans in the same style ("Lemonada:bold" ->
    // "DejaVu Sans:bold").
    static std::string FallbackName(std::string_view font);

private:
    struct Face {
        _TTF_Font* font = nullptr;
        _TTF_Font* fallback = nullptr;  // the same as font when the font is its own fallback
    };

    TtfTextRasterizer() = default;
    _TTF_Font* OpenFile(const std::string& file, int pixelSize);
    // The font's line box, from its own metrics or from its letters (cached per font).
    const FontMetrics& LineMetrics(_TTF_Font* font);
    Face Open(std::string_view font, int pixelSize);
    // The runs of a line in `runs_`; returns how many.
    std::size_t Split(const Face& face, std::string_view utf8);

    std::string fallbackFile_;
    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::vector<FontRuns::Run> runs_;
    std::map<_TTF_Font*, FontMetrics> metrics_;
};

}  // namespace engine
