/*
 * Lays out, draws and hit-tests a tree of UI objects. Drawing and raycasting both run the layout
 * first, then walk the same tree in the same order, so a hit matches what is drawn. Only a root
 * canvas does the layout; for a nested one UpdateLayout returns at once and the outer walk covers
 * its objects. The registry supplies the enabled canvases of a world, which are sorted on each
 * request, so a changed sortingOrder takes effect at the next one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    // Keeps the result from turning inside out: for x ranges 0..10 and 20..30, lo is 20 and the
    // smaller maximum 10, so hi becomes 20 and the width 0.
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

}  // namespace

void Canvas::OnEnable() {
    UiRegistry& registry = UiRegistry::Of(world());
    registry.Add(*this);
    // Set on each enabling, so a direction assigned while disabled is overwritten.
    direction = registry.direction();
    if (!rectTransform()) Log::Warningf("Canvas: \"{}\" has no RectTransform", gameObject().name());
}

// A world being torn down frees its objects without disabling them first; its registry
// outlives them.
Canvas::~Canvas() {
    if (isActiveAndEnabled()) UiRegistry::Of(world()).Remove(*this);
}

void Canvas::OnDisable() { UiRegistry::Of(world()).Remove(*this); }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::Of(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* p = &object; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    return found;
}

void Canvas::RootCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : UiRegistry::Of(world).canvases())
        if (c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, and it allocates nothing.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::BuildAll(const World& world, QuadBatch& batch) {
    // Kept between calls so that its memory is reused each frame.
    static thread_local std::vector<Canvas*> canvases;
    RootCanvases(world, canvases);
    for (Canvas* c : canvases) c->BuildDrawList(batch);
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Input& in = world().input();
    // Without a scaler the factor stays as it last was, 1 at first.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaleFactor_ = scaler->ScaleFor(in.dpi());
    const glm::vec2 screen(static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight()));
    rt->SetLayoutDirection(direction);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // A 1920 x 1080 screen at factor 2 gives a root of 960 x 540 units, centred at pixel (960,
    // 540).
    rt->SetSizeDelta(screen / scaleFactor_);
    // The root has no parent rectangle: its anchored position is its local position.
    rt->SetAnchoredPosition(screen * 0.5f);
    Transform& t = transform();
    const glm::vec3 scale(scaleFactor_, scaleFactor_, 1);
    // Written only on a difference, so a steady screen does not touch the transform each frame.
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.localEulerAngles() != glm::vec3(0)) t.SetLocalEulerAngles(glm::vec3(0));
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    FitToScreen();
    LayoutNode(gameObject(), nullptr);
}

void Canvas::LayoutNode(const GameObject& object, const RectTransform* parent) {
    RectTransform* rt = RectTransform::Of(object);
    if (!rt) return;  // objects without a rectangle end the interface tree
    // The root of the walk has no rectangle handed down and asks its transform for the parent one.
    if (&object == &gameObject()) rt->ResolveAgainst(rt->parentRect());
    else rt->ResolveAgainst(parent);
    // Must follow the resolving of this rectangle, whose size the group divides, and precede the
    // children, which resolve from what it sets.
    if (LayoutGroup* layout = rt->parts().layout) layout->Apply();
    for (const auto& child : object.children())
        if (child->activeSelf()) LayoutNode(*child, rt);
}

void Canvas::BuildDrawList(QuadBatch& batch) {
    if (!isActiveAndEnabled()) return;
    UpdateLayout();
    const DrawContext ctx{scaleFactor_, static_cast<float>(world().time().realtimeSinceStartup)};
    DrawNode(gameObject(), batch, ctx);
}

void Canvas::DrawNode(const GameObject& object, QuadBatch& batch, const DrawContext& ctx) {
    RectTransform* rt = RectTransform::Of(object);
    if (!rt) return;
    const RectTransform::Parts& parts = rt->parts();
    if (parts.graphic) parts.graphic->Populate(batch, ctx);
    if (parts.mask) {
        // World units under the canvas are screen pixels, so the rectangle serves as the clip
        // unchanged. The graphic above is drawn before the push and is not cut by its own mask.
        const Rect r = rt->WorldRect();
        batch.PushClip(r.min(), r.max());
    }
    for (const auto& child : object.children())
        if (child->activeSelf()) DrawNode(*child, batch, ctx);
    if (parts.mask) batch.PopClip();
}

Graphic* Canvas::Raycast(glm::vec2 screen) {
    if (!isActiveAndEnabled()) return nullptr;
    UpdateLayout();
    // A clip so large that it excludes no screen point until a mask narrows it.
    return RaycastNode(gameObject(), screen, Rect{-1e9f, -1e9f, 2e9f, 2e9f});
}

Graphic* Canvas::RaycastNode(const GameObject& object, glm::vec2 screen, Rect clip) const {
    RectTransform* rt = RectTransform::Of(object);
    if (!rt) return nullptr;
    const RectTransform::Parts& parts = rt->parts();
    Graphic* hit = nullptr;
    // Tested against the clip of the ancestors, before this object's own mask narrows it, as in
    // drawing.
    if (parts.graphic && parts.graphic->raycastTarget && clip.Contains(screen) && parts.graphic->HitTest(screen))
        hit = parts.graphic;
    if (parts.mask) clip = Intersect(clip, rt->WorldRect());
    if (!clip.Contains(screen)) return hit;  // nothing below can be hit here
    // Later siblings draw on top: the last hit in walk order wins.
    for (const auto& child : object.children())
        if (child->activeSelf())
            if (Graphic* g = RaycastNode(*child, screen, clip)) hit = g;
    return hit;
}

Rect Canvas::PixelAdjustRect(const RectTransform& rect) const {
    const Rect world = rect.WorldRect();
    // Corners at x 10.4 and 20.6 become 10 and 21 before going back to local space, so the size
    // may change by up to a pixel.
    const glm::vec2 lo = glm::round(world.min()), hi = glm::round(world.max());
    return Rect::MinMax(rect.WorldToLocal(lo), rect.WorldToLocal(hi));
}

}  // namespace engine
