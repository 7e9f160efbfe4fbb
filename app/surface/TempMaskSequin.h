#pragma once
// The reversible shape mask of the editing surface: it records the surface when it is added
// (before any rescaling), then hides the sequins outside each shape it is given and shows them
// again for the next one, so that shape after shape maps onto the same full grid.
#include "app/surface/GridMask.h"
#include "engine/render/Texture.h"

class TempMaskSequin : public GridMask {
public:
    engine::Color32 color{};  // the last sampled mask colour, alpha 1

    // Every sequin inside ColorMap's shape active, every other one inactive.
    void MaskShape();
    void ShowHidden();

protected:
    void Awake() override;
};
