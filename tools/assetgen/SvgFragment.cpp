/*
 * Cuts the root element out of SVG text and reads the size it declares, so that the element can be
 * nested in another drawing and scaled. Load only adds file reading and the path in messages to
 * Parse.
 */
#include "tools/assetgen/SvgFragment.h"
#include "tools/assetgen/TextFile.h"

#include <regex>

namespace {

std::optional<double> Attribute(const std::string& tag, const char* name)
{
    // The leading space keeps "stroke-width" from passing for "width", and the closing quote must
    // follow the digits, so "12px" and "100%" count as no size.
    const std::regex pattern(std::string("\\s") + name + "=\"([0-9.]+)\"");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern))
        return std::nullopt;
    return std::stod(match[1].str());
}

} // namespace

std::optional<SvgFragment> SvgFragment::Parse(const std::string& text, std::string& error)
{
    const std::size_t start = text.find("<svg");
    const std::size_t tagEnd = start == std::string::npos ? start : text.find('>', start);
    const std::size_t end = text.rfind("</svg>");
    if (start == std::string::npos || tagEnd == std::string::npos || end == std::string::npos || end < tagEnd) {
        error = "not an SVG document";
        return std::nullopt;
    }
    const std::string tag = text.substr(start, tagEnd - start + 1);
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    if (!width || !height || *width <= 0 || *height <= 0) {
        error = "the SVG root needs a numeric width and height";
        return std::nullopt;
    }
    SvgFragment fragment;
    fragment._width = *width;
    fragment._height = *height;
    // The 6 is the length of "</svg>". Since the last closing tag was sought, nested svg elements
    // stay whole.
    fragment._element = text.substr(start, end + 6 - start);
    return fragment;
}

std::optional<SvgFragment> SvgFragment::Load(const std::string& path, std::string& error)
{
    const auto text = TextFile::Read(path, error);
    if (!text)
        return std::nullopt;
    auto fragment = Parse(*text, error);
    // Parse knows no path, so it is added here; a read error already names the file.
    if (!fragment)
        error = path + ": " + error;
    return fragment;
}
