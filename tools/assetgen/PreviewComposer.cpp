/*
 * Builds a 512 by 512 SVG as one string, painted in document order: definitions, backdrop, then
 * sequins. Compose picks one Grid from the art and hands it on, so that the picture tiles, the
 * mask test, the stroke and the ellipses agree on where the cells lie. Sequins walks the cells,
 * drops those Inside rejects and chooses front or back by StrokeDistance. Its fills name patterns
 * that Defs writes, so the ids must match in both places.
 */
#include "tools/assetgen/PreviewComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

std::string Num(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Refers to the pattern only when the face picture is present, the same test by which Defs writes
// that pattern, so no reference lacks its target.
std::string Fill(const std::optional<SvgFragment>& face, const char* pattern, const HexColor& color)
{
    return face ? std::string("url(#") + pattern + ")" : color.Svg();
}

} // namespace

std::string PreviewComposer::Compose(const SourceDesign& design, const PreviewArt& art)
{
    // Sequins with pictures are drawn larger, so that the pictures still read on a small button.
    const bool shaped = art.mask.has_value();
    const bool pictured = art.front.has_value() || art.back.has_value();
    // A shaped board keeps a margin of 40 on each side. With face pictures the pitch is 432 / 16 =
    // 27 shaped and 512 / 11 = 46.5 unshaped; with plain colours it is 19.6 and 32.
    const Grid grid = shaped ? Grid{40.0, 40.0, Size - 80.0, pictured ? 16 : 22}
                             : Grid{0.0, 0.0, Size, pictured ? 11 : 16};
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
    svg += Defs(art, grid);
    svg += Backdrop(art);
    svg += shaped ? "<g filter=\"url(#preview-shadow)\">\n" : "<g>\n";
    svg += Sequins(design, art, grid);
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string PreviewComposer::Defs(const PreviewArt& art, const Grid& grid)
{
    std::string defs = "<defs>\n";
    defs += "<radialGradient id=\"preview-sheen\" cx=\"0.35\" cy=\"0.3\" r=\"0.75\">"
            "<stop offset=\"0\" stop-color=\"#fff\" stop-opacity=\"0.7\"/>"
            "<stop offset=\"0.45\" stop-color=\"#fff\" stop-opacity=\"0\"/>"
            "<stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.3\"/></radialGradient>\n";
    defs += "<filter id=\"preview-shadow\" x=\"-10%\" y=\"-10%\" width=\"120%\" height=\"120%\">"
            "<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"6\"/><feOffset dy=\"6\"/>"
            "<feColorMatrix values=\"0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0.45 0\"/>"
            "<feMerge><feMergeNode/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>\n";
    if (art.front)
        defs += FacePattern("preview-front", *art.front, grid);
    if (art.back)
        defs += FacePattern("preview-back", *art.back, grid);
    return defs + "</defs>\n";
}

// Every sequin shows the whole face picture, so the pattern tile is one sequin cell.
std::string PreviewComposer::FacePattern(const char* id, const SvgFragment& face, const Grid& grid)
{
    const double pitch = grid.Pitch();
    // 0.94 of the pitch is twice the 0.47 radius in Sequins; change both together, or the picture
    // no longer fits its sequin. At a pitch of 27 the longer side becomes 25.38, set in by 0.81.
    const double diameter = pitch * 0.94;
    const double scale = diameter / std::max(face.Width(), face.Height());
    const double offset = (pitch - diameter) / 2.0;
    return std::string("<pattern id=\"") + id + "\" patternUnits=\"userSpaceOnUse\" x=\"" + Num(grid.x) + "\" y=\"" +
           Num(grid.y) + "\" width=\"" + Num(pitch) + "\" height=\"" + Num(pitch) + "\">\n<g transform=\"translate(" +
           Num(offset) + " " + Num(offset) + ") scale(" + Num(scale) + ")\">\n" + face.Element() + "\n</g>\n</pattern>\n";
}

std::string PreviewComposer::Backdrop(const PreviewArt& art)
{
    // An unshaped design gets the plain dark square even if it names a background.
    if (!art.mask || !art.background)
        return "<rect width=\"512\" height=\"512\" fill=\"#15151f\"/>\n";
    const SvgFragment& bg = *art.background;
    // The larger ratio makes the background cover the square, with the surplus split between both
    // sides: 1024 by 512 gives scale 1, tx -256 and ty 0.
    const double scale = std::max(Size / bg.Width(), Size / bg.Height());
    const double tx = (Size - bg.Width() * scale) / 2.0;
    const double ty = (Size - bg.Height() * scale) / 2.0;
    return "<g transform=\"translate(" + Num(tx) + " " + Num(ty) + ") scale(" + Num(scale) + ")\">\n" + bg.Element() +
           "\n</g>\n";
}

std::string PreviewComposer::Sequins(const SourceDesign& design, const PreviewArt& art, const Grid& grid)
{
    const std::string front = Fill(art.front, "preview-front", design.front);
    const std::string back = Fill(art.back, "preview-back", design.back);
    const double radius = grid.Pitch() * 0.47;
    std::string out;
    for (int row = 0; row < grid.columns; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (art.mask && !Inside(*art.mask, grid, column, row))
                continue;
            const double x = grid.x + grid.Centre(column);
            const double y = grid.y + grid.Centre(row);
            const double distance = StrokeDistance(grid, x, y);
            const std::string cx = Num(x);
            const std::string cy = Num(y);
            // Sequins on the edge of the stroke are caught half-way through their turn.
            const std::string rx = Num(distance >= 1.1 && distance < 1.9 ? radius * 0.45 : radius);
            // Under 1.1 pitches the back shows at full width, from there to 1.9 it shows narrowed,
            // and beyond that the front shows. At a pitch of 32 the curve passes the first column
            // near y 410, so the centre at 432 (0.69) is full, 464 (1.69) narrow and 496 (2.69)
            // front.
            const std::string& fill = distance < 1.9 ? back : front;
            out += "<ellipse cx=\"" + cx + "\" cy=\"" + cy + "\" rx=\"" + rx + "\" ry=\"" + Num(radius) + "\" fill=\"" +
                   fill + "\" stroke=\"#000\" stroke-opacity=\"0.25\" stroke-width=\"1\"/>";
            out += "<ellipse cx=\"" + cx + "\" cy=\"" + cy + "\" rx=\"" + rx + "\" ry=\"" + Num(radius) +
                   "\" fill=\"url(#preview-sheen)\"/>\n";
        }
    }
    return out;
}

// The app maps the mask onto the rectangle spanned by the sequin centres at the picture's own
// proportions; the square preview spans the picture's width, whose middle holds the shape, with
// the picture's top row at the top.
bool PreviewComposer::Inside(const PngImage& mask, const Grid& grid, int column, int row)
{
    const double span = grid.Centre(grid.columns - 1) - grid.Centre(0);
    // The mask's width is stretched from the first column's centre to the last one's, not over the
    // whole side: 22 columns span 21 pitches.
    const double pixel = span / mask.Width();
    const double top = (span - pixel * mask.Height()) / 2.0;
    const int u = static_cast<int>(std::floor((grid.Centre(column) - grid.Centre(0)) / pixel));
    const int v = static_cast<int>(std::floor((grid.Centre(row) - grid.Centre(0) - top) / pixel));
    const std::uint8_t* px = mask.At(u, v);
    // Black means cut away; any other colour keeps the sequin.
    return px[0] != 0 || px[1] != 0 || px[2] != 0;
}

double PreviewComposer::StrokeDistance(const Grid& grid, double x, double y)
{
    const double t = (x - grid.x) / grid.side;
    // The distance is taken straight up or down, not at right angles to the curve, which climbs in
    // a slight wave from 0.8 of the side at the left to about 0.32 at the right.
    const double curve = grid.y + grid.side * (0.8 - 0.55 * t + 0.07 * std::sin(t * 2.0 * Pi * 1.3));
    return std::abs(y - curve) / grid.Pitch();
}
