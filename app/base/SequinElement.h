#pragma once
// The base of every component of the app: gives it the one root of the running scene.
#include "app/base/NotifyData.h"
#include "engine/core/Component.h"

#include <string>

class SequinApp;

class SequinElement : public engine::Component {
public:
    using engine::Component::Component;
    // Looked up on every access; there is exactly one root.
    SequinApp* app() const;
    // Sends a notification through the root (SequinApp::Notify); without a root, nothing.
    void NotifyRoot(const std::string& p_event_path, engine::GameObject* p_target, const NotifyData& p_data) const;
};
