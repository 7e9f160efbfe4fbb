/*
 * Decides per frame how much of the kept scene must be redrawn and relit, then drives the passes
 * in that order. Collect sorts the world's renderers into planes and material batches; Render
 * compares the view, clear colour, planes and batches with what was last shown, gathers dirty
 * cells from the batches, and runs DrawScene, the light pass and the copy to the screen. DrawQuads
 * and ReadPixels work on the frame size that Render or DrawFloor last stored, so they come after
 * one of those.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirtyCells.h"
#include "engine/render/GlitterTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/gl/GlFloorPass.h"
#include "engine/render/gl/GlLightPass.h"
#include "engine/render/gl/GlPlanePass.h"
#include "engine/render/gl/GlQuadPass.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlSequinBatch.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/SequinShader.h"

#include <epoxy/gl.h>

#include <cmath>

namespace engine {

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    batches_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::unique_ptr<GlRenderer> GlRenderer::Create() {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // The parts stay in locals until all have been tried, so a failure destroys whatever was built
    // and no half-filled renderer gets out.
    auto sequins = std::make_unique<gl::SequinShaders>();
    auto planes = gl::GlPlanePass::Create();
    auto quads = gl::GlQuadPass::Create();
    auto light = gl::GlLightPass::Create();
    auto target = gl::GlSceneTarget::Create();
    // The plain variant is built now, so that a broken shader shows at start.
    if (!sequins->Get(0) || !planes || !quads || !light || !target) {
        Log::Error("GL: the renderer cannot start because a shader failed");
        return nullptr;
    }
    r->sequinShaders_ = std::move(sequins);
    r->planes_ = std::make_unique<gl::GlPlanePass>(std::move(*planes));
    r->quads_ = std::make_unique<gl::GlQuadPass>(std::move(*quads));
    r->light_ = std::make_unique<gl::GlLightPass>(std::move(*light));
    r->target_ = std::make_unique<gl::GlSceneTarget>(std::move(*target));
    r->dirty_ = std::make_unique<DirtyCells>();
    r->textures_ = std::make_unique<gl::GlTextureCache>();
    r->glitter_ = GlitterTexture::Make();
    // The attribute-less passes still need a vertex array bound on desktop core profiles.
    glGenVertexArrays(1, &r->vao_);
    return r;
}

// Finds the batch for a pair of materials or adds one. Batches are held by pointer, so the
// reference survives growth of the vector, but not the removal of empty batches at the end of
// Collect.
gl::GlSequinBatch& GlRenderer::BatchFor(const Material* front, const Material* back) {
    for (auto& b : batches_)
        if (b->Holds(front, back)) return *b;
    batches_.push_back(std::make_unique<gl::GlSequinBatch>(front, back));
    batchesChanged_ = true;
    return *batches_.back();
}

void GlRenderer::Collect(World& world) {
    collected_ = RenderList::generation();
    // Planes in list order, discs into their material batches.
    planeList_.clear();
    // Batches are restarted rather than rebuilt, so a pair of materials still in use finds its old
    // batch again.
    for (auto& b : batches_) b->Begin();
    // Neighbours in the list mostly share their materials: the last batch is tried first.
    gl::GlSequinBatch* last = nullptr;
    for (const MeshRenderer* r : RenderList::Of(world).renderers()) {
        if (r->mesh == MeshKind::Plane) {
            planeList_.push_back(r);
            continue;
        }
        const auto [front, back] = gl::GlSequinBatch::FacesOf(*r);
        if (!last || !last->Holds(front, back)) last = &BatchFor(front, back);
        last->Add(*r);
    }
    // A batch left without discs must still cause a full redraw, or its last picture would stay in
    // the kept layers.
    if (std::erase_if(batches_, [](const auto& b) { return b->empty(); }) > 0) batchesChanged_ = true;
}

// Compares this frame's plane keys, order included, with those of the last call and makes them the
// new reference. A second call in the same frame would therefore report no change. Swapping the
// vectors reuses their storage.
bool GlRenderer::PlanesChanged() {
    planeKeys_.clear();
    for (const MeshRenderer* p : planeList_) {
        PlaneKey k;
        k.renderer = p;
        k.world = p->transform().localToWorldMatrix();
        if (const Material* m = p->sharedMaterial().get()) {
            k.color = m->color;
            k.st = glm::vec4(m->GetTextureScale(Material::kMainTex), m->GetTextureOffset(Material::kMainTex));
            if (const auto t = m->mainTexture()) {
                // Both the id and the revision are compared, so a new revision of the same texture
                // counts as a change.
                k.texture = t->id();
                k.revision = t->revision();
            }
        }
        planeKeys_.push_back(k);
    }
    const bool changed = planeKeys_ != shownPlaneKeys_;
    std::swap(planeKeys_, shownPlaneKeys_);
    return changed;
}

void GlRenderer::Render(World& world, const Camera& camera) {
    textures_->EndFrame();
    // Stored before the early return, so that DrawQuads also sees an empty frame and draws
    // nothing.
    frame_ = {camera.pixelWidth(), camera.pixelHeight()};
    if (frame_.x <= 0 || frame_.y <= 0) return;

    gl::FrameView view;
    view.viewProj = camera.projectionMatrix() * camera.viewMatrix();
    view.invViewProj = glm::inverse(view.viewProj);
    view.eye = camera.transform().position();
    view.viewport = frame_;
    // The angle one pixel covers, from a field of view in degrees over the frame's height: 60
    // degrees over 1000 pixels gives 2 * tan(30°) / 1000, about 0.00115 radians.
    view.pixelAngle = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / static_cast<float>(frame_.y);

    // The renderers are sorted again only when the list changed (or a batch finds a sequin
    // whose materials changed): 20 000 sequins are not walked twice a frame.
    if (collected_ != RenderList::generation()) Collect(world);
    dirty_->Reset(frame_);
    // Called outside the condition below, where short-circuiting could skip it and leave old keys
    // as the reference.
    const bool planesChanged = PlanesChanged();
    // The first frame is drawn whole as well, because batchesChanged_ starts out true.
    if (!target_->Holds(frame_) || view.viewProj != shownViewProj_ || clear_ != shownClear_ || planesChanged ||
        batchesChanged_)
        dirty_->MarkAll();
    const std::uint64_t generation = RenderList::generation();
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        // A false result means the sorting is out of date. Collect may then add or remove batches,
        // so the loop can't go on: everything is marked dirty, all batches are prepared afresh and
        // the loop ends.
        if (batches_[i]->Prepare(view, generation, *glitter_, *dirty_)) continue;
        Collect(world);
        dirty_->MarkAll();
        for (auto& b : batches_) b->Prepare(view, generation, *glitter_, *dirty_);
        break;
    }
    shownViewProj_ = view.viewProj;
    shownClear_ = clear_;
    // Cleared only here, after a possible second Collect has had its chance to set it; that case
    // has already marked all cells.
    batchesChanged_ = false;

    glDisable(GL_SCISSOR_TEST);
    if (!dirty_->none()) DrawScene(view);
    // The light moves with the tilt: then every lit pixel changes, and no sequin is drawn again.
    const glm::vec2 tilt = Tilt();
    // The light pass relights the whole frame for a first frame, a full redraw or any change of
    // tilt; otherwise only the dirty cells, and a still frame skips it.
    const bool relightAll = !lit_ || dirty_->all() || tilt != shownTilt_;
    if (relightAll || !dirty_->none()) light_->Draw(tilt, *target_, relightAll);
    shownTilt_ = tilt;
    lit_ = true;
    target_->Present();
    glViewport(0, 0, frame_.x, frame_.y);
}

// The first batch's tilt stands for the whole scene; without batches the light rests at zero tilt.
glm::vec2 GlRenderer::Tilt() const { return batches_.empty() ? glm::vec2(0) : batches_.front()->tilt(*glitter_); }

// Redraws the dirty cells of the kept layers. Planes come first and write the under layer only;
// the discs follow with all layers enabled and are depth-tested against the planes.
void GlRenderer::DrawScene(const gl::FrameView& view) {
    target_->Begin(frame_, *dirty_, clear_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    // Premultiplied colour over the opaque under layer, which stays opaque; the albedo layer,
    // cleared to nothing, takes the sequin's colour and coverage as they come.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    target_->WriteUnderOnly();
    for (const MeshRenderer* p : planeList_) planes_->Draw(*p, view, *target_, *textures_);
    target_->WriteAllLayers();
    for (const auto& b : batches_) b->Draw(view, *target_, *sequinShaders_, *textures_, *glitter_);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawQuads(const QuadBatch& batch) {
    if (frame_.x <= 0 || frame_.y <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Colour is blended as premultiplied, while the factors zero and one for alpha keep the
    // frame's own alpha.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    quads_->Draw(batch, frame_, *textures_);
}

std::optional<Texture> GlRenderer::ReadPixels(const PixelRect& rect) {
    // Checked before anything is allocated or read, so the sizes below come from a rectangle
    // within the frame.
    if (!rect.InsideFrame(frame_)) {
        Log::Warningf("ReadPixels: {}x{} at ({}, {}) is outside the {}x{} frame", rect.width, rect.height, rect.x,
                      rect.y, frame_.x, frame_.y);
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL's rows run bottom first, as the texture's do.
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha is every fourth byte from index 3; it is forced to 255 so that the picture is opaque
    // whatever the frame buffer held.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Texture(rect.width, rect.height, std::move(pixels));
}

void GlRenderer::DrawFloor(glm::ivec2 viewport) {
    frame_ = viewport;
    glViewport(0, 0, viewport.x, viewport.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    // Only the benchmarks draw it: made on first use, so that no start pays for it.
    if (!floor_) {
        auto floor = gl::GlFloorPass::Create();
        // On failure floor_ stays empty: this frame is only cleared, and the next call tries
        // again.
        if (!floor) return;
        floor_ = std::make_unique<gl::GlFloorPass>(std::move(*floor));
    }
    floor_->Draw(viewport);
}

void GlRenderer::Finish() { glFinish(); }

}  // namespace engine
