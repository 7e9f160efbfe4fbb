#pragma once
// The bottom navigation bar; its "Extra Panel" is shown and hidden together with it.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

class UILowerPanel : public SequinElement {
public:
    engine::RectTransform* _rect = nullptr;
    engine::WeakRef<engine::GameObject> _extraPanel;

    void Open();
    void Close();

protected:
    void Awake() override;
};
