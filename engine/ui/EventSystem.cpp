/*
 * Turns touches, the mouse position and queued typing into handler calls on UI objects. Each
 * update drops finished pointers, feeds the touches through Press, Move and Release, refreshes the
 * mouse hover, then delivers the typing to the selected object. One Pointer per finger carries its
 * state between frames: what was hit, pressed, dragged and hovered. Text comes last, so a touch
 * that changes the selection in the same update also changes who receives it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRegistry.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

EventSystem::EventSystem() : Component(kUpdate) {
    pointers_.reserve(10);
    typed_.reserve(8);
}

void EventSystem::OnEnable() { UiRegistry::Of(world()).Add(*this); }

// A world being torn down frees its objects without disabling them first; its registry
// outlives them.
EventSystem::~EventSystem() {
    if (isActiveAndEnabled()) UiRegistry::Of(world()).Remove(*this);
}

void EventSystem::OnDisable() {
    UiRegistry::Of(world()).Remove(*this);
    // Active presses end as canceled: handlers still get their pointer-up and end-drag, but no
    // click.
    for (Pointer& p : pointers_)
        if (p.active) Release(p, true);
    pointers_.clear();
    SetSelected(nullptr);
}

EventSystem* EventSystem::Of(const World& world) { return UiRegistry::Of(world).eventSystem(); }

bool EventSystem::IsTouchOverUI(const World& world, int fingerId) {
    const EventSystem* e = Of(world);
    return e && e->IsPointerOverUI(fingerId);
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    // The stored answer dates from the press, so a finger that slides off the interface still
    // counts as over it.
    if (const Pointer* p = FindPointer(fingerId)) return p->data.overUI;
    // A touch that began this frame before the event system's update: answer from a hit test.
    const Touch* t = world().input().FindTouch(fingerId);
    return t && t->phase == TouchPhase::Began && HitObject(t->position) != nullptr;
}

float EventSystem::DragThresholdPixels() const {
    if (dragThreshold > 0) return dragThreshold;
    // At 160 dpi this is 10 pixels; at 64 dpi or below the minimum of 4 holds.
    return std::max(4.0f, world().input().dpi() / 16.0f);
}

Graphic* EventSystem::Raycast(glm::vec2 screen) const {
    static thread_local std::vector<Canvas*> canvases;
    Canvas::RootCanvases(world(), canvases);
    // The canvas drawn last is on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = (*it)->Raycast(screen)) return g;
    return nullptr;
}

GameObject* EventSystem::HitObject(glm::vec2 screen) const {
    Graphic* g = Raycast(screen);
    return g ? &g->gameObject() : nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == fingerId) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == fingerId) return &p;
    return nullptr;
}

EventSystem::Pointer& EventSystem::StartPointer(int fingerId) {
    Pointer* p = FindPointer(fingerId);
    // An entry with the same finger id is reused and reset, so an id appears at most once.
    if (!p) p = &pointers_.emplace_back();
    *p = Pointer{};
    p->data.pointerId = fingerId;
    return *p;
}

void EventSystem::Update() {
    // Released pointers stay until the next update, so IsPointerOverUI can still answer for them
    // in the frame of the release.
    std::erase_if(pointers_, [](const Pointer& p) { return p.finished; });
    for (const Touch& t : world().input().touches()) ProcessTouch(t);
    ProcessHover();
    DeliverText();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        Pointer& p = StartPointer(touch.fingerId);
        p.data.position = p.data.pressPosition = touch.position;
        Press(p);
        return;
    }
    Pointer* p = FindPointer(touch.fingerId);
    if (!p || !p->active) return;  // a touch that began before this event system lived
    p->data.delta = touch.position - p->data.position;
    p->data.position = touch.position;
    // A final touch that also moved is handled as a move first, so the release sees the latest hit
    // and drag state.
    if (p->data.delta != glm::vec2(0)) Move(*p);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        Release(*p, touch.phase == TouchPhase::Canceled);
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = HitObject(d.position);
    p.active = true;
    d.overUI = hit != nullptr;
    d.hit = hit;
    d.rawPointerPress = hit;
    d.delta = glm::vec2(0);
    UpdateHover(d, hit);
    // Pressing elsewhere than on the selected object lets it go (a text input loses focus).
    if (UiEvents::FindHandler<ISelectHandler>(hit) != selected_.get()) SetSelected(nullptr);
    GameObject* pressed = UiEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no pointer-down handler up the tree, the nearest click handler counts as pressed, so a
    // plain button still gets its click.
    if (!pressed) pressed = UiEvents::FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.eligibleForClick = pressed != nullptr;
    // Looked up apart from the press: a button inside a draggable list is pressed while the list
    // becomes the drag candidate.
    GameObject* drag = UiEvents::FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    // Runs before movement is measured, so a handler can still change `useDragThreshold`.
    UiEvents::Execute<IInitializePotentialDragHandler>(drag, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = HitObject(d.position);
    d.hit = hit;
    UpdateHover(d, hit);
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    const float threshold = d.useDragThreshold ? DragThresholdPixels() : 0.0f;
    // Measured from the press position, not from the last frame, so slow movement adds up. With a
    // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= threshold) {
        d.dragging = true;
        UiEvents::Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        if (d.pointerPress.get() != drag) {
            // The finger now drags something else: the press is over, without a click.
            UiEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    // Also reached in the frame the drag begins, so the first OnDrag follows OnBeginDrag at once.
    if (d.dragging)
        UiEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool canceled) {
    PointerEventData& d = p.data;
    GameObject* pressed = d.pointerPress.get();
    // Handlers see pointer-up, then click, then end-drag. If a drag took the press over,
    // `pointerPress` is already null and the up is not sent twice.
    UiEvents::Execute<IPointerUpHandler>(pressed, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* releasedOn = UiEvents::FindHandler<IPointerClickHandler>(d.hit.get());
    // The click needs the press and the release to resolve to the same object; sliding off and
    // back on still clicks unless a drag took over.
    if (!canceled && d.eligibleForClick && pressed && pressed == releasedOn)
        UiEvents::Execute<IPointerClickHandler>(pressed, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        UiEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    // A lifted finger hovers over nothing, so the objects it had entered get their exit.
    UpdateHover(d, nullptr);
    p.active = false;
    p.finished = true;
}

void EventSystem::UpdateHover(PointerEventData& d, GameObject* over) {
    GameObject* old = d.pointerEnter.get();
    if (old == over) return;
    // Exit every object the pointer left and enter every one it reached, up to the common
    // ancestor, so a button's hover survives moving over its own label.
    GameObject* common = nullptr;
    // Moving from a label to the button that holds it finds the button as common: the label gets
    // an exit, the button nothing.
    for (GameObject* a = old; a && !common; a = a->parent())
        for (GameObject* b = over; b; b = b->parent())
            if (a == b) { common = a; break; }
    for (GameObject* a = old; a && a != common; a = a->parent())
        UiEvents::Execute<IPointerExitHandler>(a, [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Changed between the two loops: exit handlers still see the old object, enter handlers the
    // new one.
    d.pointerEnter = over;
    for (GameObject* b = over; b && b != common; b = b->parent())
        UiEvents::Execute<IPointerEnterHandler>(b, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::ProcessHover() {
    // The mouse hovers only while no finger is down; a press takes over its hover.
    const bool pressing = std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.active; });
    GameObject* over = (hover_ && !pressing) ? HitObject(*hover_) : nullptr;
    if (hover_) hoverData_.position = *hover_;
    // While a finger is down `over` is null, which sends the mouse's exits; the enters come again
    // once no pointer is active.
    UpdateHover(hoverData_, over);
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Set before the callbacks, so they read the new selection and selecting the same object again
    // from inside one returns early.
    selected_ = object;
    UiEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    UiEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::QueueText(std::string_view utf8) {
    // Empty text is dropped because DeliverText takes an entry with empty text for a key.
    if (!utf8.empty()) typed_.push_back({std::string(utf8)});
}

void EventSystem::QueueKey(TextKey key) { typed_.push_back({std::string(), key}); }

void EventSystem::DeliverText() {
    if (typed_.empty()) return;
    GameObject* target = selected_.get();
    for (const TypedEntry& e : typed_) {
        UiEvents::Execute<ITextInputHandler>(target, [&e](ITextInputHandler& h) {
            if (e.text.empty()) h.OnTextKey(e.key);
            else h.OnTextInput(e.text);
        });
        target = selected_.get();  // Enter may end the edit
    }
    // Cleared whoever was selected, so typing without a target does not wait for a later
    // selection.
    typed_.clear();
}

void EventSystem::RequestTextInput(bool open) {
    // Only changes are announced; repeated requests for the same state do not reach the listeners.
    if (open == textInputOpen_) return;
    textInputOpen_ = open;
    onTextInputRequested.Invoke(open);
}

}  // namespace engine
