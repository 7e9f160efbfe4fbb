/*
 * Measures and draws lines of text with SDL_ttf, using a second font for the characters the first
 * one lacks. A font name is resolved to a file, the file is opened at a pixel size, and Split cuts
 * the line into runs that each belong to one of the two fonts. Measuring and drawing share these
 * steps, so both advance by the same run widths. Files, opened fonts and line metrics are cached,
 * and runs_ is a scratch buffer that the next Split overwrites.
 */
#include "engine/sdl/text/TtfTextRasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/sdl/text/FontLocator.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

std::shared_ptr<TtfTextRasterizer> TtfTextRasterizer::Create() {
    if (TTF_Init() != 0) {
        Log::Warningf("SDL_ttf: cannot start: {}", TTF_GetError());
        return nullptr;
    }
    // Built only after TTF_Init has succeeded, because the destructor calls TTF_Quit.
    std::shared_ptr<TtfTextRasterizer> r(new TtfTextRasterizer());
    auto file = FontLocator::Find(kFallbackFamily);
    if (!file) {
        Log::Warningf("SDL_ttf: the fallback font \"{}\" is not installed", kFallbackFamily);
        return nullptr;  // the destructor balances TTF_Init
    }
    r->fallbackFile_ = *file;
    return r;
}

bool TtfTextRasterizer::InstallDefault() {
    // A rasterizer that is already installed is kept, whatever its type.
    if (TextRasterizer::Default()) return true;
    auto r = Create();
    if (!r) return false;
    TextRasterizer::SetDefault(std::move(r));
    return true;
}

TtfTextRasterizer::~TtfTextRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

// Carries the style over to the fallback family: a name ending in ":bold" gives the family
// followed by ":bold", and a name without a colon gives the family alone.
std::string TtfTextRasterizer::FallbackName(std::string_view font) {
    const std::size_t style = font.find(':');
    return std::string(kFallbackFamily) + std::string(style == std::string_view::npos ? "" : font.substr(style));
}

const std::string& TtfTextRasterizer::FileFor(std::string_view font) {
    // The outcome is remembered even when the font was missing, so each name is searched and
    // warned about once. A missing font resolves to the fallback family in the same style, and
    // failing that to the plain file found by Create.
    if (auto it = files_.find(font); it != files_.end()) return it->second;
    std::optional<std::string> file = FontLocator::Find(font);
    if (!file) {
        file = FontLocator::Find(FallbackName(font));
        Log::Warningf("Font \"{}\" not found; using {}", font, FallbackName(font));
    }
    return files_.emplace(std::string(font), file ? *file : fallbackFile_).first->second;
}

_TTF_Font* TtfTextRasterizer::OpenFile(const std::string& file, int pixelSize) {
    // Clamping comes before the key is made, so sizes 0 and 1 share one font. The same file and
    // size give the same pointer, which Split compares and LineMetrics uses as its key; the fonts
    // stay open until the destructor.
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

TtfTextRasterizer::Face TtfTextRasterizer::Open(std::string_view font, int pixelSize) {
    Face face;
    face.font = OpenFile(FileFor(font), pixelSize);
    face.fallback = OpenFile(FileFor(FallbackName(font)), pixelSize);
    // Each font stands in for the other if one cannot be opened, so callers need to test only
    // face.font: it is null just when both failed.
    if (!face.font) face.font = face.fallback;
    if (!face.fallback) face.fallback = face.font;
    return face;
}

std::size_t TtfTextRasterizer::Split(const Face& face, std::string_view utf8) {
    // With a single font there is nothing to choose between, so the whole line becomes one run.
    // Strings in runs_ are reused and entries past the returned count may be stale, so loops must
    // stop at the count.
    if (face.font == face.fallback) {
        if (runs_.empty()) runs_.emplace_back();
        runs_[0].fallback = false;
        runs_[0].text.assign(utf8);
        return 1;
    }
    return FontRuns::Split(utf8, [&face](char32_t cp) { return TTF_GlyphIsProvided32(face.font, cp) != 0; }, runs_);
}

bool TtfTextRasterizer::DrawsWithoutFallback(std::string_view font, std::string_view utf8) {
    // Any size would serve, since the question is which glyphs the font has and not how large they
    // are. An isolated form drawn through its plain letter counts as the font's own.
    const Face face = Open(font, 16);
    if (!face.font) return false;
    const std::size_t count = Split(face, utf8);
    for (std::size_t i = 0; i < count; ++i)
        if (runs_[i].fallback) return false;
    return true;
}

const FontMetrics& TtfTextRasterizer::LineMetrics(TTF_Font* f) {
    if (auto it = metrics_.find(f); it != metrics_.end()) return it->second;
    const int ascent = TTF_FontAscent(f), descent = -TTF_FontDescent(f), skip = TTF_FontLineSkip(f);
    FontMetrics m{ascent, descent, skip};
    // Reported metrics that contradict themselves, with a descent above the baseline or a line
    // skip smaller than the letters' extent, are replaced by measurements of real glyphs.
    if (descent < 0 || skip < ascent + descent) {
        // The letters that reach highest and lowest in the scripts the app writes.
        static constexpr char32_t kProbes[] = {U'\u00C5', U'\u00C9', U'\u00C7', U'g', U'j', U'y', U'|',
                                               U'\u0623', U'\u0625', U'\uFEF7', U'\u064A', U'\u062C', U'\u0639'};
        int top = 0, bottom = 0;
        for (char32_t cp : kProbes) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (!TTF_GlyphIsProvided32(f, cp) || TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
                continue;
            top = std::max(top, maxy);
            bottom = std::max(bottom, -miny);
        }
        // A tenth of the height is added as spacing and split above and below. With top 18 and
        // bottom 7 the gap is 2, giving ascent 19, descent 8 and skip 27. If no probe glyph
        // exists, the minimum gap of 1 keeps the skip above zero.
        const int gap = std::max(1, (top + bottom) / 10);
        m = {top + gap / 2, bottom + gap - gap / 2, top + bottom + gap};
    }
    return metrics_.emplace(f, m).first->second;
}

FontMetrics TtfTextRasterizer::Metrics(std::string_view font, int pixelSize) {
    TTF_Font* f = Open(font, pixelSize).font;
    if (!f) return {};
    return LineMetrics(f);
}

int TtfTextRasterizer::MeasureWidth(std::string_view font, int pixelSize, std::string_view utf8) {
    const Face face = Open(font, pixelSize);
    if (!face.font || utf8.empty()) return 0;
    int total = 0;
    const std::size_t count = Split(face, utf8);
    for (std::size_t i = 0; i < count; ++i) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(runs_[i].fallback ? face.fallback : face.font, runs_[i].text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

void TtfTextRasterizer::DrawLine(std::string_view font, int pixelSize, std::string_view utf8, Texture& target, int x,
                                 int top) {
    const Face face = Open(font, pixelSize);
    if (!face.font || utf8.empty()) return;
    const std::size_t count = Split(face, utf8);
    // Works on a copy of the pixels that is handed back once after the last run; empty text
    // returns earlier and leaves the texture untouched.
    std::vector<std::uint8_t> px = target.pixels();
    const int tw = target.width(), th = target.height();
    // A rendered run has its baseline its font's own ascent below its top; the line's baseline
    // is the line box's ascent below the line's top.
    const int ascent = LineMetrics(face.font).ascent;
    for (std::size_t i = 0; i < count; ++i) {
        TTF_Font* f = runs_[i].fallback ? face.fallback : face.font;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, runs_[i].text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            Log::Warningf("SDL_ttf: cannot render a line: {}", TTF_GetError());
            continue;
        }
        // A fixed pixel layout is what lets the alpha be read below as the top 8 bits.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) continue;
        // Lines up the baselines of both fonts: with a line ascent of 20 and a run ascent of 17,
        // the run starts 3 rows lower. The result can be negative when the line's ascent was
        // measured from glyphs, and the bounds test then skips the rows outside the texture.
        const int runTop = top + ascent - TTF_FontAscent(f);
        for (int sy = 0; sy < argb->h; ++sy) {
            const int ty = th - 1 - (runTop + sy);  // the texture's rows run from the bottom
            if (ty < 0 || ty >= th) continue;
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) + sy * argb->pitch);
            for (int sx = 0; sx < argb->w; ++sx) {
                const int tx = x + sx;
                if (tx < 0 || tx >= tw) continue;
                const auto a = static_cast<std::uint8_t>(row[sx] >> 24);
                // Only the alpha byte, the fourth of each pixel, is written. Taking the larger
                // value keeps glyphs that overlap from erasing each other.
                std::uint8_t& dst = px[(static_cast<std::size_t>(ty) * tw + tx) * 4 + 3];
                dst = std::max(dst, a);
            }
        }
        SDL_FreeSurface(argb);
        int advance = 0, height = 0;
        // Moves on by the measured advance, as MeasureWidth does, and not by the width of the
        // rendered surface.
        if (TTF_SizeUTF8(f, runs_[i].text.c_str(), &advance, &height) == 0) x += advance;
    }
    target.SetPixels(std::move(px));
}

}  // namespace engine
