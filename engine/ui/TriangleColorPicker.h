#pragma once
// A colour picker: a hue ring around a saturation/value triangle. The triangle's corners are
// the pure hue (top), white (lower left) and black (lower right); a point inside has the
// colour hue × a + white × b (a, b, c its weights for the three corners), so value = a + b and
// saturation = a ÷ (a + b). Pressing or dragging on the ring turns the hue, inside it moves the
// point in the triangle; points outside the triangle go to its nearest edge.
//
// Geometry is measured in fractions of the widget's side (the largest centred square).
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class TriangleColorPicker : public Graphic,
                            public IPointerDownHandler,
                            public IInitializePotentialDragHandler,
                            public IDragHandler {
public:
    static constexpr float kRingOuter = 0.5f;
    static constexpr float kRingInner = 0.4f;
    static constexpr float kTriangleRadius = 0.36f;

    bool interactable = true;
    Event<glm::vec4> onValueChanged;

    glm::vec4 color() const;  // opaque
    glm::vec3 hsv() const { return {hue_, saturation_, value_}; }
    void SetColor(glm::vec4 rgba);
    void SetHsv(float h, float s, float v);

    // The triangle's corners (hue, white, black), in fractions of the side from the centre.
    static glm::vec2 Corner(int i);
    // Saturation and value at a point of the triangle (clamped onto it).
    static glm::vec2 SaturationValueAt(glm::vec2 fraction);
    static glm::vec2 PointFor(float saturation, float value);
    // The colour a press at this fraction of the side would pick with the current hue.
    glm::vec4 ColorAt(glm::vec2 fraction) const;

    void Populate(QuadBatch& batch, const DrawContext& ctx) override;
    bool HitTest(glm::vec2 screen) const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    enum class Grab { None, Ring, Triangle };
    // A screen point as a fraction of the side from the centre; false if there is no square.
    bool ToFraction(glm::vec2 screen, glm::vec2& fraction) const;
    void Pick(glm::vec2 fraction);
    void Changed();

    float hue_ = 0, saturation_ = 1, value_ = 1;
    Grab grab_ = Grab::None;
};

}  // namespace engine
