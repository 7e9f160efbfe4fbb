/*
 * Draws a grey, opaque picture from a seed in two layers. Clouds fills a grid of brightness values
 * with smoothed random noise at four scales, AddSparkles adds bright dots to the same grid, and
 * Generate converts it to pixels. One generator runs through both layers, so the number and order
 * of its draws shape the result: changing them changes the picture for a given seed.
 */
#include "tools/assetgen/PaintTexture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Uniform in [0, 1) from the generator's bits, so results do not depend on the library's
// distribution classes.
double Unit(std::mt19937& rng)
{
    // The top 24 of the 32 bits are divided by 2^24, so the largest result is just below 1.
    return static_cast<double>(rng() >> 8) / static_cast<double>(1u << 24);
}

double Smooth(double t)
{
    // Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring lattice cells join
    // without a visible crease.
    return t * t * (3.0 - 2.0 * t);
}

// Value noise on a lattice of `cells` x `cells` points that repeats every `size` pixels.
class WrappedLattice {
public:
    WrappedLattice(int cells, std::mt19937& rng) : _cells(cells), _values(static_cast<std::size_t>(cells * cells))
    {
        for (double& v : _values)
            v = Unit(rng);
    }

    double Sample(double x, double y, int size) const
    {
        // With 4 cells and size 256, x = 96 gives fx = 1.5, halfway between columns 1 and 2; x =
        // 255 falls in column 3, whose right neighbour 4 wraps to 0.
        const double fx = x * _cells / size;
        const double fy = y * _cells / size;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const double tx = Smooth(fx - x0);
        const double ty = Smooth(fy - y0);
        const double top = Lerp(Value(x0, y0), Value(x0 + 1, y0), tx);
        const double bottom = Lerp(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), tx);
        return Lerp(top, bottom, ty);
    }

private:
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    double Value(int x, int y) const
    {
        const int wx = ((x % _cells) + _cells) % _cells;
        const int wy = ((y % _cells) + _cells) % _cells;
        return _values[static_cast<std::size_t>(wy * _cells + wx)];
    }

    int _cells;
    std::vector<double> _values;
};

std::vector<double> Clouds(int size, std::mt19937& rng)
{
    std::vector<double> grey(static_cast<std::size_t>(size * size), 0.0);
    const WrappedLattice octaves[] = {WrappedLattice(4, rng), WrappedLattice(8, rng), WrappedLattice(16, rng),
                                      WrappedLattice(32, rng)};
    // The weights add up to 1, so v stays within 0 to 1 and the grey within 0.3 to 0.7, which
    // leaves headroom for the sparkles.
    const double weights[] = {0.5, 0.25, 0.15, 0.1};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double v = 0.0;
            for (int o = 0; o < 4; ++o)
                v += weights[o] * octaves[o].Sample(x, y, size);
            grey[static_cast<std::size_t>(y * size + x)] = 0.3 + 0.4 * v;
        }
    }
    return grey;
}

// Adds small gaussian sparkles; their footprint is drawn with wrap-around so that a sparkle
// near an edge continues on the opposite side.
void AddSparkles(std::vector<double>& grey, int size, std::mt19937& rng)
{
    const int count = size * size / 180;
    for (int i = 0; i < count; ++i) {
        const double cx = Unit(rng) * size;
        const double cy = Unit(rng) * size;
        const double radius = 0.6 + 1.2 * Unit(rng);
        const double strength = 0.35 + 0.65 * Unit(rng);
        // At three radii the bell has dropped to exp(-4.5), about 1 %, so the cut-off hardly
        // shows.
        const int reach = static_cast<int>(std::ceil(radius * 3.0));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = static_cast<int>(std::floor(cx)) + dx;
                const int py = static_cast<int>(std::floor(cy)) + dy;
                // The distance uses the unwrapped px and py; only the stored position wraps.
                // Otherwise a pixel across the edge would count as far away.
                const double d2 = (px + 0.5 - cx) * (px + 0.5 - cx) + (py + 0.5 - cy) * (py + 0.5 - cy);
                const double add = strength * std::exp(-d2 / (2.0 * radius * radius));
                const int wx = ((px % size) + size) % size;
                const int wy = ((py % size) + size) % size;
                double& v = grey[static_cast<std::size_t>(wy * size + wx)];
                // Overlapping sparkles saturate at 1, which keeps the later conversion to a byte
                // within 255.
                v = std::min(1.0, v + add);
            }
        }
    }
}

} // namespace

PngImage PaintTexture::Generate(int size, std::uint32_t seed)
{
    // A smaller request is raised to 16, so the picture can be larger than asked.
    size = std::max(size, 16);
    std::mt19937 rng(seed);
    std::vector<double> grey = Clouds(size, rng);
    AddSparkles(grey, size, rng);

    PngImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto v = static_cast<std::uint8_t>(std::lround(grey[static_cast<std::size_t>(y * size + x)] * 255.0));
            std::uint8_t* px = image.At(x, y);
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    return image;
}
