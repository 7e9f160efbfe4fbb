/*
 * Draws the discs that share a pair of materials in one draw call, with the discs held in textures
 * instead of vertex buffers. Each Draw reads the transforms into data_ and bounds_, rebuilds the
 * screen tiles if the layout, list, camera or viewport changed, uploads the disc rows that differ,
 * and draws one triangle clipped to the covered pixels. Three textures carry the disc data, the
 * tile ranges and the index list. The GL context must be current whenever a batch is made, drawn
 * or destroyed.
 */
#include "engine/platform/sdl/gl/GlSequinBatch.h"

#include "engine/core/Transform.h"
#include "engine/platform/sdl/gl/GlTextureCache.h"
#include "engine/platform/sdl/gl/SequinShader.h"
#include "engine/render/Material.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gl {
namespace {

// Each sequin takes 12 floats, three RGBA texels, so sequin 1500 sits in row 1 from texel (1500 -
// 1024) * 3 = 1428.
constexpr int kSequinsPerRow = 1024;
constexpr int kDataWidth = kSequinsPerRow * 3;  // texels
constexpr int kFloatsPerSequin = 12;
constexpr int kIndicesPerRow = 4096;

GLuint MakeDataTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// The disc's centre, its dual axes (a point p of its plane sits at s = dot(p - c, us),
// t = dot(p - c, vs) in the disc's own unit circle) and the side of its front face.
bool DiscData(const glm::mat4& m, float out[kFloatsPerSequin], float& radius) {
    // The mesh's X and Z axes halved are the disc's radius vectors. With a diameter of 4, u =
    // (2,0,0) and v = (0,0,2): det is 16 and us = 4 * u / 16 = (0.5,0,0), so the rim point c + u
    // has s = 1.
    const glm::vec3 c(m[3]), u = glm::vec3(m[0]) * 0.5f, v = glm::vec3(m[2]) * 0.5f, up(m[1]);
    const float uu = glm::dot(u, u), vv = glm::dot(v, v), uv = glm::dot(u, v);
    const float det = uu * vv - uv * uv;
    std::fill(out, out + kFloatsPerSequin, 0.0f);
    out[0] = c.x, out[1] = c.y, out[2] = c.z;
    radius = 0;
    // Axes that are zero or almost parallel span no disc. The radius stays 0, which Rebuild leaves
    // out of the surface, and the negated test also catches NaN.
    if (!(det > 1e-10f * uu * vv) || uu <= 0 || vv <= 0) return false;
    const glm::vec3 us = (vv * u - uv * v) / det, vs = (uu * v - uv * u) / det;
    // X cross Z points along -Y, so an unmirrored transform gives -1 and an odd number of negative
    // scales gives 1.
    const float side = glm::dot(glm::cross(u, v), up) >= 0 ? 1.0f : -1.0f;
    out[4] = us.x, out[5] = us.y, out[6] = us.z, out[7] = side;
    out[8] = vs.x, out[9] = vs.y, out[10] = vs.z;
    // Perpendicular axes reach as far as the longer one; skewed ones are bounded by the root of
    // the sum. Half axes of 3 and 4 give 4 when perpendicular and 5 when skewed.
    radius = std::fabs(uv) < 1e-4f * std::sqrt(uu * vv) ? std::sqrt(std::max(uu, vv)) : std::sqrt(uu + vv);
    return true;
}

}  // namespace

GlSequinBatch::GlSequinBatch(const Material* front, const Material* back) : front_(front), back_(back) {
    transforms_.reserve(1024);
    dataTex_ = MakeDataTexture();
    rangesTex_ = MakeDataTexture();
    indicesTex_ = MakeDataTexture();
}

GlSequinBatch::~GlSequinBatch() {
    const GLuint textures[3] = {dataTex_, rangesTex_, indicesTex_};
    glDeleteTextures(3, textures);
}

// Refreshes data_ and bounds_ from the transforms and returns whether the tiles are out of date
// because a disc moved, changed size, or the number of discs changed. Rows whose floats differ are
// noted for UploadData.
bool GlSequinBatch::ReadSequins() {
    const std::size_t n = transforms_.size();
    bool layout = bounds_.size() != n;
    bounds_.resize(n);
    const std::size_t rows = std::max<std::size_t>(1, (n + kSequinsPerRow - 1) / kSequinsPerRow);
    data_.resize(rows * kSequinsPerRow * kFloatsPerSequin, 0.0f);
    dirtyRowMin_ = static_cast<int>(rows);
    dirtyRowMax_ = -1;
    float fresh[kFloatsPerSequin];
    for (std::size_t i = 0; i < n; ++i) {
        float radius = 0;
        DiscData(transforms_[i]->localToWorldMatrix(), fresh, radius);
        const glm::vec3 c(fresh[0], fresh[1], fresh[2]);
        SequinBound& b = bounds_[i];
        // Turning a disc changes its axes only: the centre stays put and the length of the axes
        // only wobbles in the last bits.
        if (glm::distance(b.center, c) > 1e-5f * (1.0f + glm::length(c)) || std::fabs(b.radius - radius) > 1e-4f * radius)
            layout = true;
        b = SequinBound{c, radius};
        float* slot = &data_[i * kFloatsPerSequin];
        if (std::memcmp(slot, fresh, sizeof fresh) != 0) {
            std::memcpy(slot, fresh, sizeof fresh);
            const int row = static_cast<int>(i / kSequinsPerRow);
            dirtyRowMin_ = std::min(dirtyRowMin_, row);
            dirtyRowMax_ = std::max(dirtyRowMax_, row);
        }
    }
    return layout;
}

void GlSequinBatch::Rebuild(const FrameView& view) {
    tiles_.Build(bounds_, view.viewProj, view.viewport);
    builtViewProj_ = view.viewProj;
    builtViewport_ = view.viewport;

    // The surface is the box around the discs in world X and Z, which the main pictures are laid
    // over. Without a disc of any size it becomes a unit square, so there is still a size to
    // divide by.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const SequinBound& b : bounds_) {
        if (b.radius <= 0) continue;
        lo = glm::min(lo, glm::vec2(b.center.x, b.center.z) - b.radius);
        hi = glm::max(hi, glm::vec2(b.center.x, b.center.z) + b.radius);
    }
    surface_ = hi.x > lo.x ? glm::vec4(lo, hi - lo) : glm::vec4(0, 0, 1, 1);

    const glm::ivec2 tiles = tiles_.tileCount();
    glBindTexture(GL_TEXTURE_2D, rangesTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32UI, tiles.x, tiles.y, 0, GL_RG_INTEGER, GL_UNSIGNED_INT,
                 tiles_.ranges().data());

    const auto& indices = tiles_.indices();
    // The upload reads whole rows, so the list is padded with zeros: 5000 indices take 2 rows,
    // 8192 entries. An empty list still gets one row.
    const int rows = std::max(1, static_cast<int>((indices.size() + kIndicesPerRow - 1) / kIndicesPerRow));
    std::vector<std::uint32_t> padded(static_cast<std::size_t>(rows) * kIndicesPerRow, 0);
    std::copy(indices.begin(), indices.end(), padded.begin());
    glBindTexture(GL_TEXTURE_2D, indicesTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, kIndicesPerRow, rows, 0, GL_RED_INTEGER, GL_UNSIGNED_INT, padded.data());
    indexRows_ = rows;
}

void GlSequinBatch::UploadData() {
    const int rows = static_cast<int>(data_.size() / (kSequinsPerRow * kFloatsPerSequin));
    glBindTexture(GL_TEXTURE_2D, dataTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (rows != dataRows_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kDataWidth, rows, 0, GL_RGBA, GL_FLOAT, data_.data());
        dataRows_ = rows;
        return;
    }
    if (dirtyRowMax_ < dirtyRowMin_) return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyRowMin_, kDataWidth, dirtyRowMax_ - dirtyRowMin_ + 1, GL_RGBA, GL_FLOAT,
                    &data_[static_cast<std::size_t>(dirtyRowMin_) * kSequinsPerRow * kFloatsPerSequin]);
}

// The uniforms go to the program in use, so shader.program.Use() must come before. Index 0 is the
// front face and 1 the back.
void GlSequinBatch::SetMaterialUniforms(const SequinShader& shader, GlTextureCache& textures,
                                        const Texture& glitter) const {
    glm::vec4 color[2], mainMap[2], paintST[2];
    float paintLod[2];
    const Material* faces[2] = {front_, back_};
    for (int f = 0; f < 2; ++f) {
        const Material* m = faces[f];
        color[f] = m ? m->color : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
        const auto picture = m ? m->mainTexture() : nullptr;
        mainMap[f] = glm::vec4(1, 1, 0, 0);
        if (picture && !picture->empty()) {
            // Cover the surface with the picture, keeping its proportions (the overflow is cut).
            const float surfaceAspect = surface_.z / surface_.w;
            // A 4 by 2 surface with a 512 by 512 picture has aspects 2 and 1, so cover is (1,
            // 0.5): the full width and half the height.
            const float pictureAspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
            const glm::vec2 cover = pictureAspect > surfaceAspect ? glm::vec2(surfaceAspect / pictureAspect, 1)
                                                                  : glm::vec2(1, pictureAspect / surfaceAspect);
            // In that example both terms are 128 texels per world unit, stored as its log2, 7.
            const float texelsPerUnit = std::max(static_cast<float>(picture->width()) * cover.x / surface_.z,
                                                 static_cast<float>(picture->height()) * cover.y / surface_.w);
            mainMap[f] = glm::vec4(cover, std::log2(texelsPerUnit), 1);
        }
        textures.Bind(picture.get(), f == 0 ? kUnitMain0 : kUnitMain1);
        const auto paint = m ? m->GetTexture(Material::kPaintTex) : nullptr;
        const Texture& paintTex = paint && !paint->empty() ? *paint : glitter;
        textures.Bind(&paintTex, f == 0 ? kUnitPaint0 : kUnitPaint1);
        const glm::vec2 scale = m ? m->GetTextureScale(Material::kPaintTex) : glm::vec2(1);
        const glm::vec2 offset = m ? m->GetTextureOffset(Material::kPaintTex) : glm::vec2(0);
        paintST[f] = glm::vec4(scale, offset);
        paintLod[f] = std::log2(static_cast<float>(std::max(paintTex.width(), paintTex.height())));
    }
    glUniform4fv(shader.color, 2, glm::value_ptr(color[0]));
    glUniform4fv(shader.mainMap, 2, glm::value_ptr(mainMap[0]));
    glUniform4fv(shader.paintST, 2, glm::value_ptr(paintST[0]));
    glUniform1fv(shader.paintLod, 2, paintLod);
    glUniform4f(shader.surface, surface_.x, surface_.y, 1.0f / surface_.z, 1.0f / surface_.w);
}

void GlSequinBatch::Draw(const FrameView& view, const SequinShader& shader, GlTextureCache& textures,
                         const Texture& glitter, std::uint64_t listGeneration) {
    if (transforms_.empty()) return;
    const bool layoutChanged = ReadSequins();
    // Turning discs alone does not lead here: their new axes go up with the data while the tiles
    // stay.
    if (layoutChanged || listGeneration != builtGeneration_ || view.viewProj != builtViewProj_ ||
        view.viewport != builtViewport_) {
        Rebuild(view);
        builtGeneration_ = listGeneration;
    }
    // Comes before the early return below: ReadSequins has already stored the new floats, so rows
    // not sent now would count as unchanged next time.
    UploadData();
    const glm::ivec4 px = tiles_.coveredPixels();
    if (px.z < px.x || px.w < px.y) return;

    shader.program.Use();
    glUniform1i(shader.tileSize, tiles_.tileSize());
    glUniform2i(shader.tiles, tiles_.tileCount().x, tiles_.tileCount().y);
    glUniformMatrix4fv(shader.invViewProj, 1, GL_FALSE, glm::value_ptr(view.invViewProj));
    glUniformMatrix4fv(shader.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(shader.eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform2f(shader.viewport, static_cast<float>(view.viewport.x), static_cast<float>(view.viewport.y));
    glUniform1f(shader.pixelAngle, view.pixelAngle);
    SetMaterialUniforms(shader, textures, glitter);
    glActiveTexture(GL_TEXTURE0 + kUnitData);
    glBindTexture(GL_TEXTURE_2D, dataTex_);
    glActiveTexture(GL_TEXTURE0 + kUnitRanges);
    glBindTexture(GL_TEXTURE_2D, rangesTex_);
    glActiveTexture(GL_TEXTURE0 + kUnitIndices);
    glBindTexture(GL_TEXTURE_2D, indicesTex_);

    glEnable(GL_SCISSOR_TEST);
    // The covered bounds are inclusive, hence the 1: columns 10 to 19 are 10 wide.
    glScissor(px.x, px.y, px.z - px.x + 1, px.w - px.y + 1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Left on, it would clip the glClear in DrawFloor, which does not reset it.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
