/*
 * Builds the SVG text of a mask by scaling a shape to the frame's width and centring it over a
 * black rectangle.
 */
#include "tools/assetgen/MaskFrame.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Num(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

std::string MaskFrame::Compose(const SvgFragment& shape, int width, int height)
{
    const double side = width * ShapeScale;
    // The longer side sets the scale. A 200 x 100 shape in a 400 x 300 frame gets scale 2, so x =
    // 0 and y = (300 - 200) / 2 = 50.
    const double scale = side / std::max(shape.Width(), shape.Height());
    const double x = (width - shape.Width() * scale) / 2.0;
    const double y = (height - shape.Height() * scale) / 2.0;
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\">\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#000\"/>\n<g transform=\"translate(" +
           Num(x) + " " + Num(y) + ") scale(" + Num(scale) + ")\">\n" + shape.Element() + "\n</g>\n</svg>\n";
}
