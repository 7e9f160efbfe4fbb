#pragma once
// An SVG source file prepared for embedding inside another SVG: its root element (without the
// XML declaration) and the size its root declares.
#include <optional>
#include <string>

class SvgFragment {
public:
    static std::optional<SvgFragment> Load(const std::string& path, std::string& error);
    static std::optional<SvgFragment> Parse(const std::string& text, std::string& error);

    double Width() const { return _width; }
    double Height() const { return _height; }
    const std::string& Element() const { return _element; }

private:
    double _width = 0;
    double _height = 0;
    std::string _element;
};
