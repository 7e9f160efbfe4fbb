#pragma once
// The base of everything the canvas draws: a colour, a tint that widgets cross-fade (the
// colour and the tint multiply), and whether the pointer can hit it. A graphic draws its
// object's rectangle through the object's transform, so scale and rotation apply.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Canvas;
class QuadBatch;
class RectTransform;
class Texture;

struct DrawContext {
    float scaleFactor = 1;  // screen pixels per canvas unit
    float time = 0;         // unscaled seconds, for blinking carets
};

class Graphic : public Component {
public:
    explicit Graphic(FrameHooks hooks = kNoFrameHook) : Component(hooks) {}

    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 c) { color_ = c; }
    glm::vec4 tint() const { return tint_; }
    void SetTint(glm::vec4 t) { tint_ = t; }
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return rect_; }
    // Adds this graphic's quads; called by the canvas's draw walk.
    virtual void Populate(QuadBatch& batch, const DrawContext& ctx) = 0;
    // Whether a point in screen pixels falls on this graphic (its rectangle, by default).
    virtual bool HitTest(glm::vec2 screen) const;
    // The screen point in the object's own space; false when the object is flattened to
    // nothing (scale 0), which no point can hit.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    glm::vec4 FinalColor() const { return color_ * tint_; }
    // A rectangle of the object's own space as one quad in screen space.
    void AddLocalQuad(QuadBatch& batch, const Rect& local, glm::vec2 uvMin, glm::vec2 uvMax,
                      const Texture* texture, glm::vec4 color) const;

private:
    RectTransform* rect_ = nullptr;
    glm::vec4 color_{1};
    glm::vec4 tint_{1};
};

}  // namespace engine
