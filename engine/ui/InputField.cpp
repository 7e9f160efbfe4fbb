/*
 * Keeps a UTF-8 string with a byte caret and mirrors it into a text widget, a placeholder and a
 * caret graphic. Focus normally passes through the event system, and OnSelect and OnDeselect do
 * the actual switch; without an event system the field calls them itself. Edits change the string
 * at once and mark the layout dirty, and LateUpdate then refreshes the widgets once per frame,
 * however many edits came in. The caret must stay on a code point boundary, which the stepping
 * helpers ensure.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t PrevCodePoint(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && Continuation(s[i])) --i;
    // For a two-byte character ending at byte 5 this returns 3, so Backspace removes both bytes
    // and never leaves half a character.
    return i;
}

std::size_t NextCodePoint(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && Continuation(s[i])) ++i;
    return i;
}

std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

}  // namespace

void InputField::SetTextComponent(Text* t) {
    text_component_ = t;
    layoutDirty_ = true;
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::Assign(std::string text, bool notify) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    // An equal value raises no event and leaves the caret where it is, so a change handler that
    // sets the same text again does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    caret_pos_ = text_.size();
    layoutDirty_ = true;
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::Of(world())) es->SetSelected(&gameObject());
    else OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::Of(world());
    // When this field is the selection, it is cleared in the event system, so that no stale
    // selection remains; a field focused without being selected ends its edit directly.
    if (es && es->currentSelected() == &gameObject()) es->SetSelected(nullptr);
    else if (focused_) OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    if (focused_) return;
    focused_ = true;
    caret_pos_ = text_.size();
    blinkStart_ = world().time().realtimeSinceStartup;
    layoutDirty_ = true;
    if (EventSystem* es = EventSystem::Of(world())) es->RequestTextInput(true);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested OnDeselect returns at the guard and onEndEdit is
    // raised once per focus.
    focused_ = false;
    layoutDirty_ = true;
    if (EventSystem* es = EventSystem::Of(world())) es->RequestTextInput(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field disabled while focused still closes the text entry and reports its text through
    // onEndEdit.
    DeactivateInputField();
}

void InputField::Insert(std::string_view utf8) {
    std::string piece(utf8);
    std::erase_if(piece, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0) {
        // SetText ignores the limit, so the text may already exceed it; the minimum keeps the
        // unsigned subtraction from wrapping and gives a room of 0.
        const std::size_t room = static_cast<std::size_t>(characterLimit) - std::min<std::size_t>(CodePoints(text_), characterLimit);
        std::size_t cut = 0, kept = 0;
        while (cut < piece.size() && kept < room) {
            cut = NextCodePoint(piece, cut);
            ++kept;
        }
        // The cut falls between whole characters: with room for 2, "héy" is cut after 3 bytes, as
        // "hé".
        piece.resize(cut);
    }
    if (piece.empty()) return;
    text_.insert(caret_pos_, piece);
    caret_pos_ += piece.size();
    Changed();
}

void InputField::Changed() {
    layoutDirty_ = true;
    blinkStart_ = world().time().realtimeSinceStartup;
    // Raised last, once text and caret agree, because a handler may call SetText and replace both.
    onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (focused_ && IsInteractable()) Insert(utf8);
}

void InputField::OnTextKey(TextKey key) {
    if (!focused_) return;
    switch (key) {
        case TextKey::Backspace:
            if (caret_pos_ == 0) return;
            {
                const std::size_t from = PrevCodePoint(text_, caret_pos_);
                text_.erase(from, caret_pos_ - from);
                caret_pos_ = from;
            }
            Changed();
            return;
        case TextKey::Delete:
            if (caret_pos_ >= text_.size()) return;
            text_.erase(caret_pos_, NextCodePoint(text_, caret_pos_) - caret_pos_);
            Changed();
            return;
        case TextKey::Left: caret_pos_ = PrevCodePoint(text_, caret_pos_); break;
        case TextKey::Right: caret_pos_ = NextCodePoint(text_, caret_pos_); break;
        case TextKey::Home: caret_pos_ = 0; break;
        case TextKey::End: caret_pos_ = text_.size(); break;
        case TextKey::Enter: DeactivateInputField(); return;
    }
    // Caret moves alter no text, so they raise no event; they restart the blink so that the caret
    // is visible at its new place.
    layoutDirty_ = true;
    blinkStart_ = world().time().realtimeSinceStartup;
}

void InputField::LateUpdate() {
    if (Graphic* caret = caret_.get()) {
        const double t = world().time().realtimeSinceStartup - blinkStart_;
        // The caret is lit for the first half of each period: at 0.85 blinks per second, about
        // 0.59 of every 1.18 seconds. A rate of 0 or less keeps it lit.
        const bool on = focused_ && (caretBlinkRate <= 0 || std::fmod(t * caretBlinkRate, 1.0) < 0.5);
        glm::vec4 tint = caret->tint();
        tint.w = on ? 1.0f : 0.0f;
        caret->SetTint(tint);
    }
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    Text* t = text_component_.get();
    if (t) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetTint(glm::vec4(1, 1, 1, text_.empty() ? 1.0f : 0.0f));
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = text_component_.get();
    TextRasterizer* r = TextRasterizer::Default();
    RectTransform* textRect = t ? RectTransform::Of(t->gameObject()) : nullptr;
    if (!t || !r || !textRect) return;
    t->UpdateLayout();
    // Rasterized pixels per layout unit: text of size 24 rasterized at 48 pixels gives 2, so a
    // measured 90 pixels become 45 units.
    const float scale = std::max(1e-3f, static_cast<float>(t->generator().pixelSize()) / std::max(1, t->fontSizeUsed()));
    const float caretX = static_cast<float>(r->MeasureWidth(t->font, t->generator().pixelSize(),
                                                           std::string_view(text_).substr(0, caret_pos_))) / scale;
    // Keep the caret inside the text area by sliding the text.
    const RectTransform* area = textRect->parentRect();
    const float width = area ? area->rect().width : textRect->rect().width;
    // The 2 units leave room for the caret at the right edge. In a width of 200, a caret at 250
    // scrolls by 52 and shows at 198; moved back to 40, it fits unscrolled and the scroll returns
    // to 0.
    if (caretX - scroll_ > width - 2) scroll_ = caretX - width + 2;
    if (caretX - scroll_ < 0) scroll_ = caretX;
    if (caretX <= width - 2) scroll_ = 0;
    // The text spans its area; sliding moves both of its edges.
    textRect->SetOffsetMin({-scroll_, textRect->offsetMin().y});
    textRect->SetOffsetMax({-scroll_, textRect->offsetMax().y});
    if (Graphic* caret = caret_.get())
        if (RectTransform* cr = RectTransform::Of(caret->gameObject())) {
            // The caret is a child of the text: placed from the text rectangle's left middle.
            const glm::vec2 topLeft = t->BlockTopLeft();
            const Rect& tr = textRect->rect();
            const float lineHeight = static_cast<float>(t->generator().metrics().lineSkip) / scale;
            const bool empty = t->blockSize().y <= 0;
            // Half a line below the block's top is the line's centre, measured here from the
            // rectangle's middle because the caret is anchored there. Empty text has no block to
            // measure, so the caret sits at the middle.
            const float y = empty ? 0.0f : topLeft.y - lineHeight * 0.5f - (tr.y + tr.height * 0.5f);
            cr->SetAnchors({0, 0.5f}, {0, 0.5f});
            cr->SetPivot({0.5f, 0.5f});
            cr->SetSizeDelta({std::max(2.0f, lineHeight * 0.06f), lineHeight * 0.9f});
            cr->SetAnchoredPosition({(empty ? 0.0f : topLeft.x - tr.x) + caretX, y});
        }
}

}  // namespace engine
