#pragma once
// The kinds of pointer event a component can take; a component takes a kind by deriving from
// its interface. The event system sends each to the first object, from the one under the
// pointer up through its ancestors, that has a live component of that kind.
#include <string_view>

namespace engine {

struct PointerEventData;

struct IPointerEnterHandler { virtual void OnPointerEnter(PointerEventData& e) = 0; virtual ~IPointerEnterHandler() = default; };
struct IPointerExitHandler { virtual void OnPointerExit(PointerEventData& e) = 0; virtual ~IPointerExitHandler() = default; };
struct IPointerDownHandler { virtual void OnPointerDown(PointerEventData& e) = 0; virtual ~IPointerDownHandler() = default; };
struct IPointerUpHandler { virtual void OnPointerUp(PointerEventData& e) = 0; virtual ~IPointerUpHandler() = default; };
struct IPointerClickHandler { virtual void OnPointerClick(PointerEventData& e) = 0; virtual ~IPointerClickHandler() = default; };
// Sent when the pointer goes down over a drag handler, before any drag has begun (a scroll
// view stops its inertia there).
struct IInitializePotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
    virtual ~IInitializePotentialDragHandler() = default;
};
struct IBeginDragHandler { virtual void OnBeginDrag(PointerEventData& e) = 0; virtual ~IBeginDragHandler() = default; };
struct IDragHandler { virtual void OnDrag(PointerEventData& e) = 0; virtual ~IDragHandler() = default; };
struct IEndDragHandler { virtual void OnEndDrag(PointerEventData& e) = 0; virtual ~IEndDragHandler() = default; };
struct ISelectHandler { virtual void OnSelect() = 0; virtual ~ISelectHandler() = default; };
struct IDeselectHandler { virtual void OnDeselect() = 0; virtual ~IDeselectHandler() = default; };

enum class TextKey { Backspace, Delete, Enter, Left, Right, Home, End };

// The selected object receives typed text (UTF-8) and editing keys.
struct ITextInputHandler {
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnTextKey(TextKey key) = 0;
    virtual ~ITextInputHandler() = default;
};

}  // namespace engine
