#pragma once
// The permanent shape mask of a playable design. When it starts (after the builder has scaled
// the surface) it records the sequins, destroys those outside the shape, hands the surface to
// the playable culling and removes itself.
#include "app/surface/GridMask.h"

class ColorizeGrid : public GridMask {
public:
    bool IsStatic = true;

    void ColorX();

protected:
    void Start() override;
};
