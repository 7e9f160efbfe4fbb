#pragma once
// A cell of `size` inches. Whenever it becomes active it keeps a quarter inch free on each side
// of a screen narrower than itself (with fixToScreen); ChangeSize applies a size as given.
#include "app/base/SequinElement.h"

#include <glm/vec2.hpp>

class SquareSameSize : public SequinElement {
public:
    explicit SquareSameSize(glm::vec2 inches = {0.3f, 0.3f}, bool fitScreen = true)
        : size(inches), fixToScreen(fitScreen) {}

    glm::vec2 size;
    bool fixToScreen;

    void ChangeSize(glm::vec2 s);

protected:
    void OnEnable() override;

private:
    void Apply();
};
