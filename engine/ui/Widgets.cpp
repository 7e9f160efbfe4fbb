/*
 * Builds the stock widgets as small trees of objects whose components are already wired together.
 * Apart from the rounding helper, which decorates an existing object, each maker starts with a new
 * child of the given parent, in the parent's world. Interactive components are added after the
 * graphics and rects they are handed, so those references are ready. Buttons, sliders and input
 * fields share one set of state tints, while labels and inner bars give up being raycast targets
 * so that presses reach the widget itself.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"
#include "engine/ui/UiObject.h"

#include <algorithm>

namespace engine {
namespace {

// Corners are drawn from a picture of this radius, scaled to the radius asked for.
constexpr int kCornerPixels = 32;

GameObject& Child(GameObject& parent, std::string name) { return UiObject::Create(parent.world(), std::move(name), &parent); }

// Sets three states and leaves the rest at ColorBlock's own defaults; disabled stays white and
// lowers only the alpha, to 0.42.
ColorBlock Tints() {
    ColorBlock c;
    c.highlighted = {0.96f, 0.96f, 0.96f, 1};
    c.pressed = {0.84f, 0.84f, 0.88f, 1};
    c.disabled = {1, 1, 1, 0.42f};
    return c;
}

}  // namespace

Image& Widgets::Rounded(GameObject& object, glm::vec4 color, float radius) {
    Image& img = object.AddComponent<Image>();
    img.SetSprite(ShapeSprites::RoundedRect(kCornerPixels));
    img.type = Image::Type::Sliced;
    // The multiplier shrinks the 32-pixel corner to the radius wanted: 18 units give 32 / 18,
    // about 1.78, and 6 units give 5.33. The floor of 0.5 keeps a radius of zero from dividing by
    // zero and caps the multiplier at 64.
    img.pixelsPerUnitMultiplier = static_cast<float>(kCornerPixels) / std::max(radius, 0.5f);
    img.SetColor(color);
    return img;
}

GameObject& Widgets::Card(GameObject& parent, std::string name, const UiTheme& theme) {
    GameObject& card = Child(parent, std::move(name));
    Image& img = Rounded(card, theme.surface, theme.cornerRadius);
    img.SetShadow(theme.shadow, theme.cornerRadius, {0, -4});
    return card;
}

Text& Widgets::Label(GameObject& parent, std::string name, std::string text, int size, glm::vec4 color,
                     TextAnchor alignment, bool bold, const UiTheme& theme) {
    GameObject& o = Child(parent, std::move(name));
    Text& t = o.AddComponent<Text>();
    t.font = bold ? theme.boldFont : theme.font;
    t.fontSize = size;
    t.alignment = alignment;
    t.SetColor(color);
    t.SetText(std::move(text));
    t.raycastTarget = false;
    return t;
}

Button& Widgets::MakeButton(GameObject& parent, std::string name, std::string label, ButtonStyle style,
                            const UiTheme& theme) {
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // AddButton.
    return MakeButton(parent, std::move(name), std::move(label), style, theme,
                      [](GameObject& object) -> Button& { return object.AddComponent<Button>(); });
}

Button& Widgets::MakeButton(GameObject& parent, std::string name, std::string label, ButtonStyle style,
                            const UiTheme& theme, AddButton add) {
    GameObject& o = Child(parent, std::move(name));
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, theme.controlHeight});
    // Ghost gets a fill of zero alpha instead of no image, so the button still has a target
    // graphic; it shares the secondary ink.
    const glm::vec4 fill = style == ButtonStyle::Primary ? theme.primary
                           : style == ButtonStyle::Secondary ? theme.secondary
                                                              : glm::vec4(1, 1, 1, 0);
    const glm::vec4 ink = style == ButtonStyle::Primary ? theme.onPrimary : theme.onSecondary;
    // Half the theme's control height, 24 of 48, rounds the ends fully. The radius doesn't follow
    // the object, so a button that is later made taller keeps corners of 24.
    Image& img = Rounded(o, fill, theme.controlHeight * 0.5f);
    if (style == ButtonStyle::Primary) img.SetShadow(theme.primary * glm::vec4(1, 1, 1, 0.35f), theme.controlHeight * 0.5f, {0, -3});
    Button& b = add(o);
    b.SetColors(Tints());
    b.SetTargetGraphic(&img);
    Text& t = Label(o, "Text", std::move(label), theme.bodySize, ink, TextAnchor::MiddleCenter, true, theme);
    UiObject::Fill(t.gameObject(), {16, 0}, {16, 0});
    // A long label shrinks from the body size towards the caption size, 17 down to 13 in the
    // default theme, before it runs out of room.
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = theme.captionSize;
    t.resizeTextMaxSize = theme.bodySize;
    return b;
}

Slider& Widgets::MakeSlider(GameObject& parent, std::string name, const UiTheme& theme) {
    GameObject& o = Child(parent, std::move(name));
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 32});
    o.AddComponent<Image>().SetColor(glm::vec4(0));  // an invisible hit area taller than the track
    GameObject& track = Child(o, "Background");
    UiObject::Place(track, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 6});
    Rounded(track, theme.track, 3).raycastTarget = false;
    // The fill ends under the handle's centre: both areas are inset by half a handle.
    GameObject& fillArea = Child(o, "Fill Area");
    UiObject::Place(fillArea, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {-12, 6});
    GameObject& fill = Child(fillArea, "Fill");
    UiObject::Fill(fill);
    Rounded(fill, theme.primary, 3).raycastTarget = false;
    GameObject& handleArea = Child(o, "Handle Slide Area");
    UiObject::Fill(handleArea, {12, 0}, {12, 0});
    GameObject& handle = Child(handleArea, "Handle");
    // The handle stretches over the slider's height less 6, so at the default height of 32 it is
    // 26 by 26 and the circle stays round. A new slider height needs a new width here.
    UiObject::Place(handle, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {26, -6});
    Image& knob = handle.AddComponent<Image>();
    knob.SetSprite(ShapeSprites::Circle(64));
    knob.SetColor(theme.surface);
    knob.SetShadow(theme.shadow, 13, {0, -2});
    Slider& s = o.AddComponent<Slider>();
    s.SetColors(Tints());
    s.SetTargetGraphic(&knob);
    s.SetFillRect(RectTransform::Of(fill));
    s.SetHandleRect(RectTransform::Of(handle));
    return s;
}

Image& Widgets::ProgressBar(GameObject& parent, std::string name, float amount, glm::vec4 color,
                            const UiTheme& theme) {
    GameObject& o = Child(parent, std::move(name));
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 12});
    Rounded(o, theme.track, 6).raycastTarget = false;
    GameObject& fill = Child(o, "Fill");
    UiObject::Fill(fill);
    Image& f = Rounded(fill, color, 6);
    f.raycastTarget = false;
    // The fill object always spans the whole track; the image shows only part of itself, so later
    // progress is set through the returned image, not by resizing.
    f.SetFillAmount(amount);
    return f;
}

InputField& Widgets::MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                                    const UiTheme& theme) {
    GameObject& o = Child(parent, std::move(name));
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, theme.controlHeight});
    Image& bg = Rounded(o, theme.track, 12);
    GameObject& area = Child(o, "Text Area");
    UiObject::Fill(area, {16, 4}, {16, 4});
    area.AddComponent<RectMask>();
    Text& hint = Label(area, "Placeholder", std::move(placeholder), theme.bodySize, theme.textMuted,
                       TextAnchor::MiddleLeft, false, theme);
    UiObject::Fill(hint.gameObject());
    // Overflow keeps the line from wrapping, and the mask on the text area cuts off what runs past
    // its edge. The typed text below is set up alike, so it appears just where the hint stood.
    hint.horizontalOverflow = HorizontalWrapMode::Overflow;
    Text& text = Label(area, "Text", "", theme.bodySize, theme.text, TextAnchor::MiddleLeft, false, theme);
    UiObject::Fill(text.gameObject());
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    GameObject& caret = Child(text.gameObject(), "Caret");
    Image& caretImage = caret.AddComponent<Image>();
    caretImage.SetColor(theme.primary);
    caretImage.raycastTarget = false;
    InputField& field = o.AddComponent<InputField>();
    ColorBlock tints = Tints();
    // Pressing a field keeps the highlighted tint of 0.96 instead of darkening to 0.84 as a button
    // does.
    tints.pressed = tints.highlighted;
    field.SetColors(tints);
    field.SetTargetGraphic(&bg);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    field.SetCaret(&caretImage);
    return field;
}

ScrollRect& Widgets::MakeScrollView(GameObject& parent, std::string name, bool horizontal, const UiTheme&) {
    GameObject& o = Child(parent, std::move(name));
    o.AddComponent<Image>().SetColor(glm::vec4(1, 1, 1, 0));  // takes the presses between items
    o.AddComponent<RectMask>();
    GameObject& content = Child(o, "Content");
    // The content is pinned to the edge where scrolling starts, left or top, with its pivot there
    // too, so it grows away from that edge. Its length along the scrolled axis starts at zero and
    // has to be set once there are items.
    if (horizontal) UiObject::Place(content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    else UiObject::Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    ScrollRect& s = o.AddComponent<ScrollRect>();
    s.horizontal = horizontal;
    s.vertical = !horizontal;
    s.SetContent(RectTransform::Of(content));
    return s;
}

TriangleColorPicker& Widgets::MakeColorPicker(GameObject& parent, std::string name) {
    GameObject& o = Child(parent, std::move(name));
    UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 260});
    return o.AddComponent<TriangleColorPicker>();
}

}  // namespace engine
