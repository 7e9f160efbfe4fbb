#pragma once
// What the two shape masks share: the recorded world positions of a surface's sequins and the
// sampling of a mask picture over them. Picture columns run along world X, rows along world Z
// (row 0 at the bottom); the bounding rectangle of the recorded centres, stretched by the
// factors, is mapped onto the picture. A sequin is outside the shape where the pixel is black,
// whatever its alpha. With KeepProportions the stretch factors are chosen so that the picture
// keeps its proportions on the grid: it spans the grid's width or its height, centred, and the
// sequins beyond it read its edge (black around every shape).
#include "app/base/SequinElement.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine { class Transform; }

class GridMask : public SequinElement {
public:
    std::shared_ptr<engine::Texture> ColorMap;
    float StretchXB = 1;
    float StretchZB = 1;
    std::vector<float> OriginalY;
    std::vector<float> OriginalX;
    std::vector<float> OriginalZ;
    float smallestX = 0, largestX = 0;
    float smallestZ = 0, largestZ = 0;
    float smallestY = 0, largestY = 0;
    std::vector<engine::Transform*> originalObjects;
    float StretchX = 1;
    float StretchZ = 1;
    bool KeepProportions = false;

    // Takes the surface's direct children, inactive ones included, and their world positions.
    void Record();
    // The mask pixel over recorded sequin i; ColorMap must hold a picture.
    engine::Color32 Sample(std::size_t i) const;
    bool HasMask() const { return ColorMap && !ColorMap->empty(); }
    // Sets the stretch factors that map ColorMap onto the recorded bounds at its proportions.
    void FitPicture();
    static bool IsOutside(engine::Color32 pixel) { return pixel.r == 0 && pixel.g == 0 && pixel.b == 0; }

private:
    static int PixelIndex(float position, float lower, float upper, int size);
};
