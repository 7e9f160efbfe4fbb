#pragma once
// One star of the rating dialog; its child "Highlight" shows while the star is lit.
#include "app/base/SequinElement.h"

namespace engine {
class GameObject;
}

class Star : public SequinElement {
public:
    engine::GameObject* _highlighted = nullptr;
    int _id = -1;

    // Finds "Highlight" and hides it.
    void SetRef();
    void SetId(int id) { _id = id; }
    int GetInt() const { return _id; }
    void Highlight(bool state);
    bool highlighted() const;
};
