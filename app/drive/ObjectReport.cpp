/*
 * Builds the JSON answer by probing the object for each optional component in turn. The helpers
 * each return one finished value, with null for a missing component, and Describe puts them
 * together, so an answer has the same keys whatever the object is made of. The ordered JSON type
 * keeps those keys in the order Describe adds them. Reading is free of side effects in this code
 * except for the rectangle, which has the canvas laid out first.
 */
#include "app/drive/ObjectReport.h"

#include "app/records/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Floats as their shortest text, not the long double expansion of a 32-bit value.
double Short(float v) { return JsonText::FloatToNumber(v); }

struct Texts {
    ordered_json shown, source;
};

// A text widget's own texts, else an input field's value (which is never shaped).
Texts TextsOf(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>()) return {text->text(), text->source()};
    if (const auto* field = object.GetComponent<engine::InputField>()) return {field->text(), field->text()};
    return {nullptr, nullptr};
}

ordered_json SpriteName(const engine::GameObject& object) {
    const auto* image = object.GetComponent<engine::Image>();
    // With nullptr as the other branch the conditional makes a temporary pointer, which this
    // reference keeps alive until the function returns.
    const engine::SpritePtr& sprite = image ? image->activeSprite() : nullptr;
    if (!sprite || sprite->name().empty()) return nullptr;
    return sprite->name();
}

ordered_json ScreenRect(engine::GameObject& object) {
    const engine::RectTransform* rect = engine::RectTransform::Of(object);
    if (!rect) return nullptr;
    // Objects made or moved this frame are where the next draw will put them.
    if (engine::Canvas* canvas = engine::Canvas::Of(object)) canvas->UpdateLayout();
    const engine::Rect r = rect->WorldRect();
    return {Short(r.x), Short(r.y), Short(r.width), Short(r.height)};
}

}  // namespace

ordered_json ObjectReport::Describe(engine::GameObject& object, const std::string& path) {
    ordered_json out{{"path", path}, {"name", object.name()}, {"active", object.activeInHierarchy()}};
    const auto* selectable = object.GetComponent<engine::Selectable>();
    // Looks at the object's own selectable only. A label inside a button therefore reports null
    // here, although PointerDriver would go up to the button for the same object.
    out["interactable"] = selectable ? ordered_json(selectable->interactable() && selectable->enabled()) : nullptr;
    Texts texts = TextsOf(object);
    out["text"] = std::move(texts.shown);
    out["source"] = std::move(texts.source);
    out["sprite"] = SpriteName(object);
    const auto* graphic = object.GetComponent<engine::Graphic>();
    if (graphic) {
        const glm::vec4 c = graphic->color();
        out["color"] = {Short(c.x), Short(c.y), Short(c.z), Short(c.w)};
    } else {
        out["color"] = nullptr;
    }
    out["rect"] = ScreenRect(object);
    ordered_json children = ordered_json::array();
    // Children about to be destroyed are left out, in line with the paths, which do not name them
    // either.
    for (const auto& child : object.children())
        if (!child->IsDestroyPending()) children.push_back(child->name());
    out["children"] = std::move(children);
    return out;
}
