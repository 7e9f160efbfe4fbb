#pragma once
// Where the sequins of a surface sit: a grid filled row by row (rows along local Z), the last
// row possibly short, centred on the surface's root. Rows are staggered the way sequins are
// sewn on fabric: every odd row is shifted by half a pitch and rows lie √3/2 of a pitch apart,
// so each sequin has six neighbours one pitch away, and the discs, a little wider than the
// pitch, overlap their neighbours like scales.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct SequinGridLayout {
    static constexpr float kPitch = 0.33f;  // the toy's sequins, world units
    static constexpr float kRowPitchRatio = 0.8660254f;  // √3 / 2
    // Disc diameter over pitch: neighbours overlap by a sixteenth of a disc.
    static constexpr float kDiscOverlap = 1.12f;

    int columns = 0;
    int count = 0;
    float pitch = 0;  // centre to centre along a row, world units
    float discDiameter = 0;

    // Enough columns and rows to cover halfExtent (x, z) around the centre, one sequin beyond
    // each edge.
    static SequinGridLayout Covering(glm::vec2 halfExtent, float pitch);
    // A near-square grid of exactly `sequins` sequins.
    static SequinGridLayout WithCount(int sequins, float pitch);

    int rows() const { return columns > 0 ? (count + columns - 1) / columns : 0; }
    float rowPitch() const { return pitch * kRowPitchRatio; }
    // Sequin i's position relative to the root, in the root's X–Z plane.
    glm::vec3 Position(int i) const;
    // Half the extent of the centres along x and z.
    glm::vec2 HalfSpan() const;
};
