/*
 * Keeps a GPU copy of a group of discs and draws them in one pass, finding the discs of a pixel
 * through per-tile index lists. Prepare compares each disc's matrix with the one seen last,
 * rebuilds the tile lists, bounds and packing box if the layout or view changed, then packs the
 * moved discs and uploads the rows they touch. What changed goes into DirtyCells, which the target
 * turns into the triangles Draw uses, so Prepare must come before the target's Begin, and Draw
 * after it. Index i means the same disc in all the per-sequin arrays.
 */
#include "engine/render/gl/GlSequinBatch.h"

#include "engine/core/Transform.h"
#include "engine/render/DirtyCells.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/SequinShader.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gl {
namespace {

// Sequin i sits at column i % 4096 of row i / 4096, so number 5000 is at column 904 of row 1.
constexpr int kTexelsPerRow = 4096;
// Below this radius in pixels a disc shows neither its flakes nor its rim.
constexpr float kSmallDiscPixels = 3.5f;
// A sequin's pixels reach as far as the textile around it (the sequin shader's kClothReach),
// in radii: the screen tiles and a turning sequin's dirty cells take that much.
constexpr float kClothReach = 1.2f;

// These textures hold integers, which GL can only sample with nearest filtering. Storage comes
// later, once the counts are known.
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

// Rounds up and gives at least one row: 4096 texels need 1 row, 4097 need 2, and 0 still gives 1,
// so the texture has storage even for an empty list.
int RowsFor(std::size_t texels) {
    return std::max(1, static_cast<int>((texels + kTexelsPerRow - 1) / kTexelsPerRow));
}

}  // namespace

GlSequinBatch::GlSequinBatch(const Material* front, const Material* back) : front_(front), back_(back) {
    renderers_.reserve(1024);
    dataTex_ = MakeDataTexture();
    rangesTex_ = MakeDataTexture();
    indicesTex_ = MakeDataTexture();
}

GlSequinBatch::~GlSequinBatch() {
    const GLuint textures[3] = {dataTex_, rangesTex_, indicesTex_};
    glDeleteTextures(3, textures);
}

// With no materials both faces are null; with one, it serves both; beyond two, the rest are
// ignored.
std::pair<const Material*, const Material*> GlSequinBatch::FacesOf(const MeshRenderer& disc) {
    const auto& mats = disc.sharedMaterials;
    const Material* front = mats.empty() ? nullptr : mats[0].get();
    return {front, mats.size() > 1 ? mats[1].get() : front};
}

// Regroup ends the loop at once and leaves the arrays partly updated, which is why Prepare then
// clears bounds_: the size mismatch makes the next call start over. Same can still mean that discs
// turned; moved_ tells which.
GlSequinBatch::Read GlSequinBatch::ReadSequins() {
    const std::size_t n = renderers_.size();
    bool layout = bounds_.size() != n;
    if (layout) {
        bounds_.assign(n, SequinBound{});
        frames_.assign(n, DiscFrame{});
        // A zero matrix differs from any usable world matrix, so every sequin counts as moved in
        // the loop below.
        seen_.assign(n, glm::mat4(0));
    }
    moved_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // Most sequins stay as they are from one frame to the next: a look at the matrix
        // (cached by the transform) is all they cost.
        const auto [front, back] = FacesOf(*renderers_[i]);
        if (front != front_ || back != back_ || renderers_[i]->mesh != MeshKind::Disc) return Read::Regroup;
        const glm::mat4& m = renderers_[i]->transform().localToWorldMatrix();
        // Compares bits, not values: 0 and -0 count as different, which costs only one more read
        // of that sequin.
        if (std::memcmp(&m, &seen_[i], sizeof m) == 0) continue;
        seen_[i] = m;
        moved_[i] = 1;
        // Unlike ||, |= calls ReadSequin even when layout is already true; its frame and bounds
        // must be refreshed either way.
        layout |= ReadSequin(i);
    }
    return layout ? Read::Layout : Read::Same;
}

bool GlSequinBatch::ReadSequin(std::size_t i) {
    const DiscFrame f = DiscPacking::FrameOf(seen_[i]);
    const float radius = std::max(f.radiusU, f.radiusV) * kClothReach;
    SequinBound& b = bounds_[i];
    // Turning a disc changes its axes only: the centre stays put and the length of the axes
    // only wobbles in the last bits.
    const bool changed = glm::distance(b.center, f.centre) > 1e-5f * (1.0f + glm::length(f.centre)) ||
                         std::fabs(b.radius - radius) > 1e-4f * radius;
    b = SequinBound{f.centre, radius};
    frames_[i] = f;
    return changed;
}

// Recomputes everything that depends on where the sequins are or how they are seen. The steps that
// follow in Prepare rely on it: Pack needs the new box and tiles, UploadData the cleared row
// count.
void GlSequinBatch::Rebuild(const FrameView& view) {
    tiles_.Build(bounds_, view.viewProj, view.viewport);
    builtViewProj_ = view.viewProj;
    builtViewport_ = view.viewport;

    // Starts inside out, so that with no sequins hi stays below lo and the checks below pick their
    // fallback values.
    glm::vec3 lo(1e30f), hi(-1e30f);
    double radii = 0;
    float largest = 0;
    std::size_t discs = 0;
    for (const SequinBound& b : bounds_) {
        lo = glm::min(lo, b.center);
        hi = glm::max(hi, b.center);
        // A disc without a radius still widens the box, since its centre must be packable, but it
        // would pull the mean radius down.
        if (b.radius <= 0) continue;
        radii += b.radius;
        largest = std::max(largest, b.radius / kClothReach);
        ++discs;
    }
    // The bounds include the textile around each disc, so dividing by kClothReach gives back the
    // disc's own radius: a bound of 1.2 is a disc of 1.
    meanRadius_ = discs ? static_cast<float>(radii / static_cast<double>(discs)) / kClothReach : 1.0f;
    plane_ = hi.y >= lo.y ? 0.5f * (lo.y + hi.y) : 0.0f;
    // The margin also keeps width and depth above zero for a single disc, as the look divides by
    // both. Centres from x 0 to 10 with a mean radius of 0.5 give a start of -0.5 and a width of
    // 11.
    const float margin = discs ? meanRadius_ : 0.5f;
    surface_ = hi.x >= lo.x ? glm::vec4(lo.x - margin, lo.z - margin, hi.x - lo.x + 2 * margin, hi.z - lo.z + 2 * margin)
                            : glm::vec4(0, 0, 1, 1);
    box_ = DiscPacking::BoxAround(lo, hi, largest);
    data_.assign(static_cast<std::size_t>(RowsFor(bounds_.size())) * kTexelsPerRow, glm::uvec4(0));
    dataRows_ = 0;  // the box moved: every texel is packed and sent again
    std::fill(moved_.begin(), moved_.end(), std::uint8_t{1});

    const glm::ivec2 tiles = tiles_.tileCount();
    glBindTexture(GL_TEXTURE_2D, rangesTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32UI, tiles.x, tiles.y, 0, GL_RG_INTEGER, GL_UNSIGNED_INT,
                 tiles_.ranges().data());
    const auto& indices = tiles_.indices();
    // The upload reads whole rows, so the list is padded with zeros to a full last row: 5000
    // indices become 8192. Without this GL would read past the end of the vector.
    std::vector<std::uint32_t> padded(static_cast<std::size_t>(RowsFor(indices.size())) * kTexelsPerRow, 0);
    std::copy(indices.begin(), indices.end(), padded.begin());
    glBindTexture(GL_TEXTURE_2D, indicesTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, kTexelsPerRow, RowsFor(indices.size()), 0, GL_RED_INTEGER,
                 GL_UNSIGNED_INT, padded.data());
}

void GlSequinBatch::Pack(DirtyCells& dirty) {
    // Starts as an empty range, the first row past the end and the last one at -1, which
    // UploadData recognises when nothing was packed.
    dirtyRowMin_ = static_cast<int>(data_.size() / kTexelsPerRow);
    dirtyRowMax_ = -1;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (!moved_[i]) continue;
        const glm::uvec4 texel = DiscPacking::Pack(frames_[i], box_);
        // A turn too small to change the packed value would look the same, so it costs neither an
        // upload nor a redraw.
        if (texel == data_[i]) continue;
        data_[i] = texel;
        // The rectangle from the last Rebuild still fits: a disc whose centre or radius changed
        // beyond the tolerance has already caused a new one.
        dirty.MarkPixels(tiles_.rect(i));
        const int row = static_cast<int>(i / kTexelsPerRow);
        dirtyRowMin_ = std::min(dirtyRowMin_, row);
        dirtyRowMax_ = std::max(dirtyRowMax_, row);
    }
}

void GlSequinBatch::UploadData() {
    const int rows = static_cast<int>(data_.size() / kTexelsPerRow);
    glBindTexture(GL_TEXTURE_2D, dataTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rebuild sets dataRows_ to 0, which never equals the row count, so this path also runs when
    // the number of rows stayed the same.
    if (rows != dataRows_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, kTexelsPerRow, rows, 0, GL_RGBA_INTEGER, GL_UNSIGNED_INT,
                     data_.data());
        dataRows_ = rows;
        return;
    }
    if (dirtyRowMax_ < dirtyRowMin_) return;
    // Sends one block of whole rows, including unchanged rows between the first and last touched:
    // sequins 100 and 9000 lie in rows 0 and 2, so three rows go.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyRowMin_, kTexelsPerRow, dirtyRowMax_ - dirtyRowMin_ + 1, GL_RGBA_INTEGER,
                    GL_UNSIGNED_INT, &data_[static_cast<std::size_t>(dirtyRowMin_) * kTexelsPerRow]);
}

bool GlSequinBatch::Prepare(const FrameView& view, std::uint64_t listGeneration, const Texture& glitter,
                            DirtyCells& dirty) {
    if (renderers_.empty()) return true;
    const Read read = ReadSequins();
    if (read == Read::Regroup) {
        bounds_.clear();  // read again in full once sorted
        return false;
    }
    if (read == Read::Layout || listGeneration != builtGeneration_ || view.viewProj != builtViewProj_ ||
        view.viewport != builtViewport_) {
        Rebuild(view);
        builtGeneration_ = listGeneration;
        dirty.MarkAll();
    }
    // The key covers colours, scales and texture revisions but not the tilt, so tilting alone
    // marks nothing dirty here. A repaint of a texture does.
    const LookKey look = SequinLook(front_, back_, glitter).key();
    if (!shown_ || !(look == shownLook_)) dirty.MarkAll();
    shownLook_ = look;
    shown_ = true;
    Pack(dirty);
    UploadData();
    return true;
}

glm::vec2 GlSequinBatch::tilt(const Texture& glitter) const { return SequinLook(front_, back_, glitter).tilt(); }

void GlSequinBatch::Draw(const FrameView& view, const GlSceneTarget& target, SequinShaders& shaders,
                         GlTextureCache& textures, const Texture& glitter) const {
    // The bounds are inclusive pixels, so a maximum below the minimum means no sequin is on
    // screen, and the scissor below adds 1 to get a size.
    const glm::ivec4 px = tiles_.coveredPixels();
    if (renderers_.empty() || px.z < px.x || px.w < px.y) return;
    const SequinLook look(front_, back_, glitter);
    // Mip levels and the detail shown come from the size of a pixel at the surface's centre.
    const glm::vec3 centre(surface_.x + 0.5f * surface_.z, box_.origin.y, surface_.y + 0.5f * surface_.w);
    // The world size of a pixel at that distance: 10 units away with an angle of 0.001 it is 0.01,
    // so discs with a mean radius below 0.035 get the simpler variant.
    const float pixel = glm::distance(view.eye, centre) * view.pixelAngle;
    const bool small = meanRadius_ < kSmallDiscPixels * pixel;
    const SequinShader* shader = shaders.Get(look.variant() | (small ? kSmallDiscs : 0u));
    if (!shader) return;

    shader->program.Use();
    glUniform1i(shader->tileSize, tiles_.tileSize());
    glUniform2i(shader->tiles, tiles_.tileCount().x, tiles_.tileCount().y);
    glUniformMatrix4fv(shader->invViewProj, 1, GL_FALSE, glm::value_ptr(view.invViewProj));
    glUniformMatrix4fv(shader->viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(shader->eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform2f(shader->viewport, static_cast<float>(view.viewport.x), static_cast<float>(view.viewport.y));
    glUniform1f(shader->pixelAngle, view.pixelAngle);
    glUniform3f(shader->boxOrigin, box_.origin.x, box_.origin.y, box_.origin.z);
    glUniform3f(shader->boxStep, box_.step.x, box_.step.y, box_.step.z);
    glUniform1f(shader->radiusStep, box_.radiusStep);
    look.Apply(*shader, textures, surface_, pixel, meanRadius_, plane_);
    glActiveTexture(GL_TEXTURE0 + kUnitData);
    glBindTexture(GL_TEXTURE_2D, dataTex_);
    glActiveTexture(GL_TEXTURE0 + kUnitRanges);
    glBindTexture(GL_TEXTURE_2D, rangesTex_);
    glActiveTexture(GL_TEXTURE0 + kUnitIndices);
    glBindTexture(GL_TEXTURE_2D, indicesTex_);

    // Limits the dirty triangles to the area with sequins, and is switched off again so that later
    // passes are not cropped.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px.x, px.y, px.z - px.x + 1, px.w - px.y + 1);
    target.DrawCells();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
