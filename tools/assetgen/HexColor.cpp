/*
 * Converts between "#RRGGBB" text, three integers from 0 to 255 and fractions.
 */
#include "tools/assetgen/HexColor.h"

#include <cctype>
#include <cmath>
#include <cstdio>

std::optional<HexColor> HexColor::Parse(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    // Checked first because stoi throws on text without a leading digit and would accept "1g" as
    // 1.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    HexColor color;
    for (int c = 0; c < 3; ++c)
        color._rgb[c] = std::stoi(text.substr(static_cast<std::size_t>(1 + 2 * c), 2), nullptr, 16);
    return color;
}

double HexColor::Channel(int index) const
{
    // 128 / 255 = 0.50196 becomes 502 / 1000 = 0.502.
    return std::round(_rgb[index] / 255.0 * 1000.0) / 1000.0;
}

std::string HexColor::Svg() const
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", _rgb[0], _rgb[1], _rgb[2]);
    return text;
}
