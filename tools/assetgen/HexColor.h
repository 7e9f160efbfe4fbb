#pragma once
// A colour written as "#RRGGBB" in the catalogue source.
#include <optional>
#include <string>

class HexColor {
public:
    static std::optional<HexColor> Parse(const std::string& text);

    // Channel 0..2 (red, green, blue) from 0 to 1, rounded to three decimals so that the shipped
    // catalogue reads as plainly as a hand-written one.
    double Channel(int index) const;
    // The colour as "#rrggbb" for SVG.
    std::string Svg() const;

private:
    int _rgb[3] = {0, 0, 0};
};
