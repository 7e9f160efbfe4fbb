#pragma once
// Reads drive input line by line without holding more than one line's worth of a huge line:
// past DriveLineParser::kMaxLineBytes the rest of the line is skipped, and the kept part is one
// byte too long, so the session refuses it.
#include <istream>
#include <string>

class DriveLineReader {
public:
    explicit DriveLineReader(std::istream& in) : in_(in) {}

    // The next line that is not blank (without its end of line); false at the end of input.
    bool Next(std::string& line);

private:
    bool ReadLine(std::string& line);

    std::istream& in_;
};
