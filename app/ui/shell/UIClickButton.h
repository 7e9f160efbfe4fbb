#pragma once
// An option of a creation panel's row: tapped, it sends its notification with its one text
// argument to the root, plays its sound and becomes the row's highlighted option.
//
// Its parts are children found by name: "Image" (the option's picture), "Highlight",
// "Inactive" (the background), and optionally "Text" and "Extra Color". A deactivated button
// shows its picture in grey.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>

struct ButtonInfo;
namespace engine {
class Button;
class Canvas;
class Image;
}  // namespace engine

class UIClickButton : public SequinElement {
public:
    // The variable panel's filling gauge: the option's notification and how fast it fills.
    using FillingBar = std::function<void(const std::string&, float)>;

    static constexpr glm::vec4 kInactiveColor{0.5f, 0.5f, 0.5f, 1.0f};

    explicit UIClickButton(engine::FrameHooks hooks = engine::kNoFrameHook) : SequinElement(hooks) {}

    engine::Image* _displayImage = nullptr;
    engine::Image* _highlightImage = nullptr;
    std::string _sound;
    engine::Button* _clickEvent = nullptr;
    engine::WeakRef<engine::Canvas> _canvas;
    // The argument sent (the record's `notification`) and the name sent (its `buttonName`).
    std::string buttonInfo;
    std::string _notification;
    bool dragging = false;
    FillingBar _updateFillingBar;
    glm::vec4 enableColor{1, 1, 1, 1};
    bool _removeBackground = false;
    bool _removeHighlight = false;

    void Init(engine::Canvas* canvas, const ButtonInfo& info, FillingBar fillingBar, bool removeBackground,
              bool removeHighlight, bool dynamicHighlight, std::string sound);
    void Highlight(bool state);
    // Unhighlights every option of this button's row, this one included.
    void RemoveHighlight();
    void OnInteracted();
    void DeactivateButton(bool state, bool force);

    virtual void CustomDisable() {}
    virtual void CustomInit() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowColor(const ButtonInfo& info);
};
