#pragma once
// A whole file as text, for the generator's readers.
#include <optional>
#include <string>

class TextFile {
public:
    // None, with "cannot open <path>" in error, when the file cannot be read.
    static std::optional<std::string> Read(const std::string& path, std::string& error);
};
