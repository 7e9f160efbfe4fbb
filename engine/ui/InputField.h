#pragma once
// A one-line text input. A click gives it focus: it becomes the event system's selected object,
// which opens the platform's text entry and routes typed text to it; a blinking caret shows
// where text goes. Typed text is inserted at the caret with line breaks removed (the field
// stays one line, and otherwise rejects nothing); onValueChanged reports each change. Enter, a
// press elsewhere or losing focus ends the edit: onEndEdit reports the text.
//
// The text widget shows the value (the placeholder shows while it is empty); it should sit in a
// rect-masked text area, inside which it slides left when the text is wider than the area.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <cstddef>
#include <string>

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    InputField() : Selectable(kLateUpdate) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit = 0;  // in characters; 0 for none
    float caretBlinkRate = 0.85f;  // blinks per second
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void SetTextComponent(Text* t);
    Text* textComponent() const { return text_component_.get(); }
    void SetPlaceholder(Graphic* g) { placeholder_ = g; }
    void SetCaret(Graphic* g) { caret_ = g; }

    bool isFocused() const { return focused_; }
    std::size_t caretPosition() const { return caret_pos_; }  // bytes into the text
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnTextKey(TextKey key) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Assign(std::string text, bool notify);
    void Insert(std::string_view utf8);
    void UpdateCaret();
    void Changed();

    std::string text_;
    WeakRef<Text> text_component_;
    WeakRef<Graphic> placeholder_;
    WeakRef<Graphic> caret_;
    std::size_t caret_pos_ = 0;
    float scroll_ = 0;
    double blinkStart_ = 0;
    bool focused_ = false;
    bool layoutDirty_ = true;
};

}  // namespace engine
