#include "app/core/SequinApp.h"

#include "app/core/SequinController.h"
#include "engine/core/GameObject.h"

namespace {
SequinApp* g_root = nullptr;

SequinView* SearchViews(engine::GameObject& obj, bool (*matches)(SequinView*)) {
    for (const auto& c : obj.components())
        if (auto* v = dynamic_cast<SequinView*>(c.get()); v && !v->IsDestroyPending() && matches(v)) return v;
    for (const auto& child : obj.children())
        if (SequinView* v = SearchViews(*child, matches)) return v;
    return nullptr;
}
}  // namespace

SequinApp::SequinApp() { g_root = this; }

SequinApp::~SequinApp() {
    if (g_root == this) g_root = nullptr;
}

SequinApp* SequinApp::Instance() { return g_root; }

SequinView* SequinApp::FindView(const std::type_info& type, bool (*matches)(SequinView*)) {
    const std::string key = type.name();
    if (auto it = _viewContainer.find(key); it != _viewContainer.end()) return it->second;
    SequinView* found = view ? SearchViews(view->gameObject(), matches) : nullptr;
    _viewContainer.emplace(key, found);
    return found;
}

void SequinApp::Notify(const std::string& p_event_path, engine::GameObject* p_target, const NotifyData& p_data) {
    // The gallery notifications get their access check in front of the controller once the
    // gallery picker exists; until then every name goes straight through.
    if (controller) controller->OnNotification(p_event_path, p_target, p_data);
}
