/*
 * Shrinks an RGBA picture by area averaging. Spans works out, for one axis at a time, which source
 * pixels each target pixel covers and by how much; Shrink multiplies row and column weights to get
 * the covered area, so the overlaps are computed once per axis and not per pixel.
 */
#include "engine/render/AreaResample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// The source pixels one target pixel spans along an axis, each with the share of it covered.
struct Span {
    int first = 0;
    // weights[i] belongs to source pixel first + i.
    std::vector<float> weights;
};

// Needs 0 < to <= from, which Shrink checks. From 5 pixels to 2 the scale is 2.5: the first span
// is pixels 0 to 2 with weights 1, 1, 0.5, the second pixels 2 to 4 with 0.5, 1, 1.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * scale, end = (i + 1) * scale;
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(std::floor(start));
        // An end exactly on a pixel border does not take in the next pixel; the min keeps a
        // rounded-up end inside the picture.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int p = s.first; p <= last; ++p)
            s.weights.push_back(static_cast<float>(std::min<double>(end, p + 1) - std::max<double>(start, p)));
    }
    return spans;
}

}  // namespace

std::vector<std::uint8_t> AreaResample::Shrink(const std::vector<std::uint8_t>& rgba, int width, int height,
                                               int toWidth, int toHeight) {
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0 || toWidth > width || toHeight > height ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    const std::vector<Span> columns = Spans(width, toWidth);
    const std::vector<Span> rows = Spans(height, toHeight);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight) * 4);
    for (int y = 0; y < toHeight; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < toWidth; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            // Premultiplied sums: colour × alpha, alpha, and the area covered.
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const std::size_t line = static_cast<std::size_t>(row.first) + j;
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const double w = static_cast<double>(row.weights[j]) * column.weights[i];
                    const std::size_t at = (line * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(column.first) + i) * 4;
                    // The division by a below undoes this weighting: opaque white and a clear
                    // pixel in equal shares give colour 255 and alpha 127.5, rounded to 128.
                    const double alpha = rgba[at + 3] * w;
                    r += rgba[at] * alpha;
                    g += rgba[at + 1] * alpha;
                    b += rgba[at + 2] * alpha;
                    a += alpha;
                    area += w;
                }
            }
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(toWidth) +
                                    static_cast<std::size_t>(x)) * 4;
            auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            // With no alpha at all there is nothing to divide by, and the colour stays at the
            // zeros that out was filled with.
            if (a > 0) {
                out[to] = byte(r / a);
                out[to + 1] = byte(g / a);
                out[to + 2] = byte(b / a);
            }
            out[to + 3] = byte(a / area);
        }
    }
    return out;
}

}  // namespace engine
