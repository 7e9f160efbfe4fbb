/*
 * Lays out a string, draws its lines into a texture of its own and submits that as one quad.
 * SetText just marks the text dirty; the work waits for a layout query or Populate, which go
 * through UpdateLayoutAt. There the current settings are compared with key_, and the generator and
 * texture are redone together when something differs. The LaidOut helpers read that stored result,
 * so they must run after an update.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string text) {
    if (text == text_) {
        // Plain text is its own source, so a source left by the two-argument overload is dropped
        // even when the shown text stays the same.
        if (source_ != text_) source_ = text_;
        return;
    }
    source_ = text;
    text_ = std::move(text);
    textDirty_ = true;
}

void Text::SetText(std::string shown, std::string source) {
    source_ = std::move(source);
    // A new source with the same shown text needs no new layout.
    if (shown == text_) return;
    text_ = std::move(shown);
    textDirty_ = true;
}

float Text::ScaleFactor() const {
    const Canvas* c = Canvas::Of(gameObject());
    return c ? c->scaleFactor() : 1.0f;
}

// Settings are public fields that can change without a call, so they are compared one by one. A
// new field that affects the layout must be added here and to LayoutKey.
bool Text::KeyMatches(const LayoutKey& k, float scale, glm::vec2 extents) const {
    return k.font == font && k.fontSize == fontSize && k.minSize == resizeTextMinSize &&
           k.maxSize == resizeTextMaxSize && k.lineSpacing == lineSpacing && k.scale == scale && k.extents == extents &&
           k.h == horizontalOverflow && k.v == verticalOverflow && k.bestFit == resizeTextForBestFit &&
           k.alignment == ShownAlignment();
}

TextAnchor Text::ShownAlignment() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    return rt && rt->rightToLeft() ? MirroredAnchor(alignment) : alignment;
}

void Text::UpdateLayout() { UpdateLayoutAt(ScaleFactor()); }

void Text::UpdateLayoutAt(float scale) {
    TextRasterizer* r = TextRasterizer::Default();
    if (!r) {
        // Warned once per object, as this runs again for each draw.
        if (!warnedNoRasterizer_) Log::Warningf("Text: no rasterizer, \"{}\" is not drawn", gameObject().name());
        warnedNoRasterizer_ = true;
        return;
    }
    const RectTransform* rt = RectTransform::Of(gameObject());
    const glm::vec2 extents = rt ? rt->rect().size() : glm::vec2(0);
    if (!textDirty_ && KeyMatches(key_, scale, extents)) return;
    key_ = LayoutKey{font, fontSize, resizeTextMinSize, resizeTextMaxSize, lineSpacing, scale, extents,
                     horizontalOverflow, verticalOverflow, resizeTextForBestFit, ShownAlignment()};
    TextSettings s;
    s.font = key_.font;
    s.fontSize = fontSize;
    s.scaleFactor = scale;
    s.extents = extents;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    generator_.Populate(text_, s, *r);
    Rasterize(*r);
    textDirty_ = false;
}

void Text::Rasterize(TextRasterizer& r) {
    // Empty text has no block; dropping the texture makes Populate draw nothing.
    const int w = generator_.blockWidth(), h = generator_.blockHeight();
    if (w <= 0 || h <= 0) {
        texture_.reset();
        return;
    }
    // Side room for glyphs that reach past their measured width: a pixel size of 32 gives 1 + 4 =
    // 5 pixels on each side.
    pad_ = 1 + generator_.pixelSize() / 8;
    auto tex = std::make_unique<Texture>(w + 2 * pad_, h, Color32{255, 255, 255, 0});
    const glm::vec2 align = AlignmentFromTopLeft(key_.alignment);
    for (const TextLine& line : generator_.lines()) {
        // Each line is aligned within the block: a 60 pixel line in a 100 pixel block, centred
        // with padding 5, starts at 5 + 20 = 25.
        const int x = pad_ + static_cast<int>((w - line.width) * align.x);
        r.DrawLine(key_.font, generator_.pixelSize(), std::string_view(text_).substr(line.start, line.length), *tex, x,
                   line.top);
    }
    tex->name = "Text:" + gameObject().name();
    texture_ = std::move(tex);
}

int Text::fontSizeUsed() {
    UpdateLayout();
    return generator_.fontSizeUsed();
}

glm::vec2 Text::blockSize() {
    UpdateLayout();
    return LaidOutBlock();
}

glm::vec2 Text::BlockTopLeft() {
    UpdateLayout();
    return LaidOutTopLeft();
}

glm::vec2 Text::LaidOutBlock() const {
    // The generator works in device pixels; dividing by the scale returns layout units, so 200
    // pixels at scale 2 are 100 units.
    const float s = key_.scale > 0 ? key_.scale : 1.0f;
    return glm::vec2(generator_.blockWidth(), generator_.blockHeight()) / s;
}

glm::vec2 Text::LaidOutTopLeft() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return glm::vec2(0);
    const Rect& rect = rt->rect();
    const glm::vec2 block = LaidOutBlock();
    const glm::vec2 align = AlignmentFromTopLeft(key_.alignment);
    // y grows upwards while the alignment counts from the top: a block 40 high, centred in a
    // rectangle from 0 to 100, has its top at 100 - 30 = 70.
    return {rect.x + (rect.width - block.x) * align.x, rect.y + rect.height - (rect.height - block.y) * align.y};
}

// Measures the whole text as a single line at the set font size, without wrapping or best fit, and
// leaves the stored layout alone.
glm::vec2 Text::PreferredSize() {
    TextRasterizer* r = TextRasterizer::Default();
    if (!r) return glm::vec2(0);
    const float scale = ScaleFactor();
    // Size 14 at scale 1.5 measures at 21 pixels; at least 1 keeps tiny scales valid.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const FontMetrics m = r->Metrics(font, px);
    return glm::vec2(static_cast<float>(r->MeasureWidth(font, px, text_)), static_cast<float>(m.lineSkip)) / scale;
}

void Text::Populate(QuadBatch& batch, const DrawContext& ctx) {
    // Drawing uses the context's scale, which may differ from the canvas scale of the queries; a
    // difference causes a new layout.
    UpdateLayoutAt(ctx.scaleFactor);
    if (!texture_) return;
    const glm::vec2 block = LaidOutBlock();
    glm::vec2 topLeft = LaidOutTopLeft();
    // Glyphs stay sharp only on whole pixels: move the block so its corner lands on one.
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec2 world(m * glm::vec4(topLeft, 0, 1));
    const float sx = m[0][0];
    // Snapping makes sense for upright text alone, and the zero checks guard the division below.
    if (m[0][1] == 0 && m[1][0] == 0 && sx != 0 && m[1][1] != 0) {
        const glm::vec2 snapped = glm::round(world);
        // The shift is converted back to local units: a corner at 10.3 under scale 2 rounds to 10
        // and moves by -0.15.
        topLeft += (snapped - world) / glm::vec2(sx, m[1][1]);
    }
    const float pad = static_cast<float>(pad_) / (key_.scale > 0 ? key_.scale : 1.0f);
    // The quad is widened by the texture's side padding, so the text itself still starts at
    // topLeft.
    const Rect quad{topLeft.x - pad, topLeft.y - block.y, block.x + 2 * pad, block.y};
    AddLocalQuad(batch, quad, {0, 0}, {1, 1}, texture_.get(), FinalColor());
}

}  // namespace engine
