#pragma once
// A headless world with one screen-space canvas, for the interface tests.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "tests/support/TestWorld.h"

#include <glm/vec2.hpp>

namespace ui_test {

class UiTestScene {
public:
    explicit UiTestScene(int width = 540, int height = 960, float dpi = 160)
        : tw(width, height, dpi), canvasObject(engine::UiObject::CreateCanvas(tw.world())),
          canvas(*canvasObject.GetComponent<engine::Canvas>()) {
        canvas.UpdateLayout();
    }

    // An object under `parent` (the canvas by default) placed in one call.
    engine::GameObject& Make(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 pos, glm::vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine::UiObject::Create(tw.world(), name, parent ? parent : &canvasObject);
        engine::UiObject::Place(o, anchorMin, anchorMax, pivot, pos, size);
        return o;
    }

    static engine::Rect WorldRect(engine::GameObject& o) { return engine::RectTransform::Of(o)->WorldRect(); }

    testing_support::TestWorld tw;
    engine::GameObject& canvasObject;
    engine::Canvas& canvas;
};

}  // namespace ui_test
