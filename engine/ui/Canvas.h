#pragma once
// The root of an interface: a screen-space rectangle the size of the screen in canvas units
// (screen pixels ÷ scale factor). Its object's transform sits at the screen's centre with the
// scale factor as its scale, so world positions below it are screen pixels (origin bottom left).
//
// Once per frame (late update, and again before drawing) the canvas walks its tree top down:
// each rectangle is resolved, then its layout group places the children. The draw walk adds the
// graphics in tree order (later siblings on top) and clips below rect masks; the pointer hits
// the topmost raycast-target graphic the same walk would draw. A canvas below another canvas
// is part of the outer one.
//
// A right-to-left canvas shows the mirror image of its layout (LayoutDirection.h).
#include "engine/core/Component.h"
#include "engine/ui/LayoutDirection.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Graphic;
struct DrawContext;
class QuadBatch;
class RectTransform;

class Canvas final : public Component {
public:
    Canvas() : Component(kLateUpdate) {}
    ~Canvas() override;

    int sortingOrder = 0;  // higher canvases are drawn later and hit first
    // Taken from the world's direction (UiRegistry) when the canvas is enabled.
    LayoutDirection direction = LayoutDirection::LeftToRight;

    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    // Fits the root to the screen, resolves every rectangle and applies the layouts.
    void UpdateLayout();
    void BuildDrawList(QuadBatch& batch);
    // The topmost graphic under a screen point that takes pointer hits, or nullptr. Lays the
    // canvas out first, so that objects made this frame are where they will be drawn.
    Graphic* Raycast(glm::vec2 screen);
    // The object's rectangle in its own space, with its screen corners rounded to whole pixels.
    Rect PixelAdjustRect(const RectTransform& rect) const;

    // The root canvases of a world in drawing order (by sorting order, then by enabling order).
    static void RootCanvases(const World& world, std::vector<Canvas*>& out);
    // Lays out and draws every root canvas of the world into one batch.
    static void BuildAll(const World& world, QuadBatch& batch);
    // The root canvas an object belongs to, or nullptr.
    static Canvas* Of(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdateLayout(); }

private:
    void FitToScreen();
    void LayoutNode(const GameObject& object, const RectTransform* parent);
    void DrawNode(const GameObject& object, QuadBatch& batch, const DrawContext& ctx);
    Graphic* RaycastNode(const GameObject& object, glm::vec2 screen, Rect clip) const;

    float scaleFactor_ = 1;
};

}  // namespace engine
