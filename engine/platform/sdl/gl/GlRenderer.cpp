/*
 * Draws a frame in layers with GL. Create builds the shader passes or returns null if one fails;
 * Render clears, sorts the world's renderers into planes and per-material disc batches, and draws
 * the planes before the discs; DrawQuads then blends its batch on top, and ReadPixels copies out a
 * part of the result. frame_ holds the size set by the last Render or DrawFloor, and DrawQuads and
 * ReadPixels work against it, so one of those two must run first.
 */
#include "engine/platform/sdl/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/sdl/gl/GlFloorPass.h"
#include "engine/platform/sdl/gl/GlPlanePass.h"
#include "engine/platform/sdl/gl/GlQuadPass.h"
#include "engine/platform/sdl/gl/GlSequinBatch.h"
#include "engine/platform/sdl/gl/GlTextureCache.h"
#include "engine/platform/sdl/gl/SequinShader.h"
#include "engine/render/Camera.h"
#include "engine/render/GlitterTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"

#include <epoxy/gl.h>

#include <cmath>

namespace engine {

GlRenderer::GlRenderer() = default;

// The batches delete their textures here, so the GL context must still be current.
GlRenderer::~GlRenderer() {
    batches_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::unique_ptr<GlRenderer> GlRenderer::Create() {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    auto sequins = std::make_unique<gl::SequinShaders>();
    auto planes = gl::GlPlanePass::Create();
    auto quads = gl::GlQuadPass::Create();
    auto floor = gl::GlFloorPass::Create();
    // The plain variant is built now, so that a broken shader shows at start.
    if (!sequins->Get(0) || !planes || !quads || !floor) {
        Log::Error("GL: the renderer cannot start because a shader failed");
        return nullptr;
    }
    r->sequinShaders_ = std::move(sequins);
    r->planes_ = std::make_unique<gl::GlPlanePass>(std::move(*planes));
    r->quads_ = std::make_unique<gl::GlQuadPass>(std::move(*quads));
    r->floor_ = std::make_unique<gl::GlFloorPass>(std::move(*floor));
    r->textures_ = std::make_unique<gl::GlTextureCache>();
    r->glitter_ = GlitterTexture::Make();
    // The attribute-less passes still need a vertex array bound on desktop core profiles.
    glGenVertexArrays(1, &r->vao_);
    return r;
}

// Finds or makes the batch for the disc's material pair. No material gives a null pair, a single
// one serves both faces, and those after the second are ignored.
gl::GlSequinBatch& GlRenderer::BatchFor(const MeshRenderer& disc) {
    const auto& mats = disc.sharedMaterials;
    const Material* front = mats.empty() ? nullptr : mats[0].get();
    const Material* back = mats.size() > 1 ? mats[1].get() : front;
    for (auto& b : batches_)
        if (b->Holds(front, back)) return *b;
    batches_.push_back(std::make_unique<gl::GlSequinBatch>(front, back));
    return *batches_.back();
}

void GlRenderer::Render(World& world, const Camera& camera) {
    textures_->EndFrame();
    frame_ = {camera.pixelWidth(), camera.pixelHeight()};
    glViewport(0, 0, frame_.x, frame_.y);
    // glClear obeys the scissor box and the depth mask, so both are reset, or parts of the last
    // frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clear_.x, clear_.y, clear_.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A frame without area ends here, before the division by its height below.
    if (frame_.x <= 0 || frame_.y <= 0) return;

    gl::FrameView view;
    view.viewProj = camera.projectionMatrix() * camera.viewMatrix();
    view.invViewProj = glm::inverse(view.viewProj);
    view.eye = camera.transform().position();
    view.viewport = frame_;
    // The height of one pixel at distance 1 from the eye: a 90 degree field of view over 1000 rows
    // gives 2 * 1 / 1000 = 0.002.
    view.pixelAngle = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / static_cast<float>(frame_.y);

    // Sort the live renderers once: planes in list order, discs into their material batches.
    planeList_.clear();
    for (auto& b : batches_) b->Begin();
    for (const MeshRenderer* r : RenderList::Of(world).renderers()) {
        if (r->mesh == MeshKind::Plane) planeList_.push_back(r);
        else BatchFor(*r).Add(r->transform());
    }
    // A batch left without discs goes, and its textures with it.
    std::erase_if(batches_, [](const auto& b) { return b->empty(); });

    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    // Premultiplied colour; the frame's alpha stays opaque.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blending makes the order count: the planes come first so that the discs blend over them.
    for (const MeshRenderer* p : planeList_) planes_->Draw(*p, view.viewProj, *textures_);
    glBindVertexArray(vao_);
    DrawSequins(view);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawSequins(const gl::FrameView& view) {
    const std::uint64_t generation = RenderList::generation();
    for (auto& b : batches_) b->Draw(view, *sequinShaders_, *textures_, *glitter_, generation);
}

void GlRenderer::DrawQuads(const QuadBatch& batch) {
    if (frame_.x <= 0 || frame_.y <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    quads_->Draw(batch, frame_, *textures_);
}

std::optional<Texture> GlRenderer::ReadPixels(const PixelRect& rect) {
    if (!rect.InsideFrame(frame_)) {
        Log::Warningf("ReadPixels: {}x{} at ({}, {}) is outside the {}x{} frame", rect.width, rect.height, rect.x,
                      rect.y, frame_.x, frame_.y);
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL's rows run bottom first, as the texture's do.
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha is forced to opaque whatever the framebuffer holds.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Texture(rect.width, rect.height, std::move(pixels));
}

void GlRenderer::DrawFloor(glm::ivec2 viewport) {
    // Recorded so that DrawQuads and ReadPixels after this use the floor's size.
    frame_ = viewport;
    glViewport(0, 0, viewport.x, viewport.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    floor_->Draw(viewport);
}

// Blocks until GL has carried out the commands issued so far.
void GlRenderer::Finish() { glFinish(); }

}  // namespace engine
