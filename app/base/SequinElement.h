#pragma once
// The base of every component of the app: gives it the one root of the running scene.
#include "engine/core/Component.h"

class SequinApp;

class SequinElement : public engine::Component {
public:
    using engine::Component::Component;
    // Looked up on every access; there is exactly one root.
    SequinApp* app() const;
};
