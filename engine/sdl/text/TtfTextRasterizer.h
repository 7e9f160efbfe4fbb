#pragma once
// Text rasterisation with SDL_ttf: fonts found by fontconfig name, opened once per pixel size,
// lines rendered antialiased. A font that cannot be found falls back to DejaVu Sans with a
// warning. Needs no video device (TTF_Init only).
#include "engine/ui/TextRasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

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

    // The file a font name resolves to (after the fallback).
    const std::string& FileFor(std::string_view font);

private:
    TtfTextRasterizer() = default;
    _TTF_Font* Open(std::string_view font, int pixelSize);

    std::string fallbackFile_;
    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
};

}  // namespace engine
