#pragma once
// Draws the preview picture of a catalogue design as SVG: a board of round sequins in the
// design's colours or face pictures, with a stroke of flipped sequins showing the back, and for
// a shaped design only the sequins inside its cut-out (decided by the mask as the app does)
// over its background.
#include <optional>
#include <string>

#include "tools/assetgen/DesignCatalogue.h"
#include "tools/assetgen/PngImage.h"
#include "tools/assetgen/SvgFragment.h"

// The pictures a design names, already loaded; absent ones are drawn without.
struct PreviewArt {
    std::optional<SvgFragment> front;
    std::optional<SvgFragment> back;
    std::optional<SvgFragment> background;
    std::optional<PngImage> mask;
};

class PreviewComposer {
public:
    static constexpr double Size = 512.0;

    static std::string Compose(const SourceDesign& design, const PreviewArt& art);

private:
    struct Grid {
        double x, y, side;
        int columns;
        double Pitch() const { return side / columns; }
        double Centre(int i) const { return (i + 0.5) * Pitch(); }
    };

    static std::string Defs(const PreviewArt& art, const Grid& grid);
    static std::string FacePattern(const char* id, const SvgFragment& face, const Grid& grid);
    static std::string Backdrop(const PreviewArt& art);
    static std::string Sequins(const SourceDesign& design, const PreviewArt& art, const Grid& grid);
    static bool Inside(const PngImage& mask, const Grid& grid, int column, int row);
    // Distance in pitches from the stroke that has flipped some sequins over.
    static double StrokeDistance(const Grid& grid, double x, double y);
};
