#include "engine/render/gl/SequinLook.h"

#include "engine/render/Material.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/SequinShader.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

const glm::vec4 kNoMaterialColor(0.8f, 0.8f, 0.8f, 1.0f);
// A face colour seen as cloth: the same hue, much darker, as dyed textile beside metal.
constexpr float kClothShade = 0.5f;
const glm::vec3 kNeutralCloth(0.30f, 0.28f, 0.27f);
// Threads of the weave across one disc radius.
constexpr float kThreadsPerRadius = 3.0f;

}  // namespace

SequinLook::SequinLook(const Material* front, const Material* back, const Texture& defaultGlitter)
    : faces_{front, back} {
    for (int f = 0; f < 2; ++f) {
        const auto paint = faces_[f] ? faces_[f]->GetTexture(Material::kPaintTex) : nullptr;
        glitter_[f] = paint && !paint->empty() ? paint.get() : &defaultGlitter;
    }
    if (Picture(0)) variant_ |= kFrontPicture;
    if (Picture(1)) variant_ |= kBackPicture;
    if (glitter_[0] != glitter_[1]) variant_ |= kBackGlitter;
}

const Texture* SequinLook::Picture(int face) const {
    const auto t = faces_[face] ? faces_[face]->mainTexture() : nullptr;
    return t && !t->empty() ? t.get() : nullptr;
}

LookKey SequinLook::key() const {
    LookKey k;
    for (int f = 0; f < 2; ++f) {
        const Material* m = faces_[f];
        k.color[f] = m ? m->color : kNoMaterialColor;
        if (m) k.paintScale[f] = m->GetTextureScale(Material::kPaintTex);
        if (const Texture* p = Picture(f)) {
            k.picture[f][0] = p->id();
            k.picture[f][1] = p->revision();
        }
        k.glitter[f][0] = glitter_[f]->id();
        k.glitter[f][1] = glitter_[f]->revision();
    }
    return k;
}

glm::vec2 SequinLook::tilt() const {
    return faces_[0] ? faces_[0]->GetTextureOffset(Material::kPaintTex) : glm::vec2(0);
}

glm::vec3 SequinLook::fabric() const {
    for (int f : {1, 0}) {
        if (Picture(f)) continue;
        return glm::vec3(faces_[f] ? faces_[f]->color : kNoMaterialColor) * kClothShade;
    }
    return kNeutralCloth;
}

void SequinLook::Apply(const SequinShader& shader, GlTextureCache& textures, glm::vec4 surface, float pixel,
                       float discRadius, float plane) const {
    // Mip levels are chosen once for the whole surface: per-pixel levels cost a software
    // rasteriser dearly, and the surface is seen face on.
    float paintLevel[2];
    for (int f = 0; f < 2; ++f) {
        const Material* m = faces_[f];
        const glm::vec4 color = m ? m->color : kNoMaterialColor;
        glUniform4f(f == 0 ? shader.color0 : shader.color1, color.x, color.y, color.z, color.w);
        if (const Texture* picture = Picture(f)) {
            // Cover the surface with the picture, keeping its proportions (the overflow is cut).
            const float surfaceAspect = surface.z / surface.w;
            const float pictureAspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
            const glm::vec2 cover = pictureAspect > surfaceAspect ? glm::vec2(surfaceAspect / pictureAspect, 1)
                                                                  : glm::vec2(1, pictureAspect / surfaceAspect);
            const float texelsPerUnit = std::max(static_cast<float>(picture->width()) * cover.x / surface.z,
                                                 static_cast<float>(picture->height()) * cover.y / surface.w);
            glUniform4f(f == 0 ? shader.main0Map : shader.main1Map, cover.x, cover.y,
                        std::max(0.0f, std::log2(pixel * texelsPerUnit)), 0);
            textures.Bind(picture, f == 0 ? kUnitMain0 : kUnitMain1);
        }
        const glm::vec2 scale = m ? m->GetTextureScale(Material::kPaintTex) : glm::vec2(1);
        glUniform2f(f == 0 ? shader.paint0Scale : shader.paint1Scale, scale.x, scale.y);
        textures.Bind(glitter_[f], f == 0 ? kUnitPaint0 : kUnitPaint1);
        // The glitter spans a quarter of its texture (times its scale) across a disc's radius.
        const float texels = 0.25f * std::max(std::fabs(scale.x), std::fabs(scale.y)) *
                             static_cast<float>(std::max(glitter_[f]->width(), glitter_[f]->height()));
        // A whole level that exists: the pass fetches texels of it.
        const int levels = 1 + static_cast<int>(std::log2(static_cast<float>(
                                   std::max(1, std::max(glitter_[f]->width(), glitter_[f]->height())))));
        const float level = std::round(std::log2(pixel / std::max(discRadius, 1e-6f) * texels));
        paintLevel[f] = std::clamp(level, 0.0f, static_cast<float>(levels - 1));
    }
    glUniform2f(shader.paintLevel, paintLevel[0], paintLevel[1]);
    glUniform4f(shader.surface, surface.x, surface.y, 1.0f / surface.z, 1.0f / surface.w);
    const glm::vec3 cloth = fabric();
    glUniform3f(shader.fabric, cloth.x, cloth.y, cloth.z);
    glUniform2f(shader.textile, plane, kThreadsPerRadius / std::max(discRadius, 1e-6f));
}

}  // namespace engine::gl
