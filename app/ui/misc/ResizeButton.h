#pragma once
// A square button `squareSize` inches wide, sized when it starts.
#include "app/base/SequinElement.h"

class ResizeButton : public SequinElement {
public:
    explicit ResizeButton(float inches = 0.4f) : squareSize(inches) {}

    float squareSize;

protected:
    void Start() override;
};
