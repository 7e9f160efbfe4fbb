#pragma once
// Reads a program's --help as CLI11 lays it out: in the Options, Positionals and Subcommands
// sections each entry is its name (and value kind) followed, after a gap, by its description,
// or by the description on the next line when the name is long.
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

class HelpText {
public:
    // The entries that have no description.
    static std::vector<std::string> Undocumented(const std::string& help) {
        std::vector<std::string> lines;
        std::istringstream in(help);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::vector<std::string> undocumented;
        bool inSection = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.empty()) {
                inSection = false;
            } else if (line == "Options:" || line == "Positionals:" || line == "Subcommands:") {
                inSection = true;
            } else if (inSection && line.rfind("  ", 0) == 0 && line[2] != ' ') {
                const std::string entry = line.substr(2, line.find_last_not_of(' ') - 1);
                const bool describedBelow = i + 1 < lines.size() && lines[i + 1].rfind(std::string(30, ' '), 0) == 0 &&
                                            lines[i + 1].find_first_not_of(' ') != std::string::npos;
                if (entry.find("  ") == std::string::npos && !describedBelow) undocumented.push_back(entry);
            }
        }
        return undocumented;
    }
};

}  // namespace testing_support
