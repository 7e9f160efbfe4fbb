/*
 * Reads a file whole through a string stream; an empty file gives an empty string, not none.
 */
#include "tools/assetgen/TextFile.h"

#include <fstream>
#include <sstream>

std::optional<std::string> TextFile::Read(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
