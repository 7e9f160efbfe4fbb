#include "engine/sdl/text/TtfTextRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/text/FontLocator.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

std::shared_ptr<TtfTextRasterizer> TtfTextRasterizer::Create() {
    if (TTF_Init() != 0) {
        Log::Warningf("SDL_ttf: cannot start: {}", TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<TtfTextRasterizer> r(new TtfTextRasterizer());
    auto file = FontLocator::Find(Text::kDefaultFont);
    if (!file) {
        Log::Warningf("SDL_ttf: the default font \"{}\" is not installed", Text::kDefaultFont);
        return nullptr;  // the destructor balances TTF_Init
    }
    r->fallbackFile_ = *file;
    return r;
}

bool TtfTextRasterizer::InstallDefault() {
    if (TextRasterizer::Default()) return true;
    auto r = Create();
    if (!r) return false;
    TextRasterizer::SetDefault(std::move(r));
    return true;
}

TtfTextRasterizer::~TtfTextRasterizer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

const std::string& TtfTextRasterizer::FileFor(std::string_view font) {
    if (auto it = files_.find(font); it != files_.end()) return it->second;
    std::optional<std::string> file = FontLocator::Find(font);
    if (!file) Log::Warningf("Font \"{}\" not found; using {}", font, Text::kDefaultFont);
    return files_.emplace(std::string(font), file ? *file : fallbackFile_).first->second;
}

_TTF_Font* TtfTextRasterizer::Open(std::string_view font, int pixelSize) {
    const std::string& file = FileFor(font);
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Warningf("SDL_ttf: cannot open {}: {}", file, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(std::move(key), f);
    return f;
}

FontMetrics TtfTextRasterizer::Metrics(std::string_view font, int pixelSize) {
    TTF_Font* f = Open(font, pixelSize);
    if (!f) return {};
    return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int TtfTextRasterizer::MeasureWidth(std::string_view font, int pixelSize, std::string_view utf8) {
    TTF_Font* f = Open(font, pixelSize);
    if (!f || utf8.empty()) return 0;
    const std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

void TtfTextRasterizer::DrawLine(std::string_view font, int pixelSize, std::string_view utf8, Texture& target, int x,
                                 int top) {
    TTF_Font* f = Open(font, pixelSize);
    if (!f || utf8.empty()) return;
    const std::string s(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        Log::Warningf("SDL_ttf: cannot render a line: {}", TTF_GetError());
        return;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return;
    std::vector<std::uint8_t> px = target.pixels();
    const int tw = target.width(), th = target.height();
    for (int sy = 0; sy < argb->h; ++sy) {
        const int ty = th - 1 - (top + sy);  // the texture's rows run from the bottom
        if (ty < 0 || ty >= th) continue;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) + sy * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= tw) continue;
            const auto a = static_cast<std::uint8_t>(row[sx] >> 24);
            std::uint8_t& dst = px[(static_cast<std::size_t>(ty) * tw + tx) * 4 + 3];
            dst = std::max(dst, a);
        }
    }
    SDL_FreeSurface(argb);
    target.SetPixels(std::move(px));
}

}  // namespace engine
