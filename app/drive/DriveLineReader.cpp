/*
 * Reads bytes straight from the stream's buffer, so a huge line costs no more memory than its kept
 * part.
 */
#include "app/drive/DriveLineReader.h"

#include "app/drive/DriveLineParser.h"

bool DriveLineReader::Next(std::string& line) {
    while (ReadLine(line))
        if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
    return false;
}

bool DriveLineReader::ReadLine(std::string& line) {
    constexpr std::size_t kKept = DriveLineParser::kMaxLineBytes + 1;
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer || !in_.good()) return false;
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < kKept) line.push_back(static_cast<char>(c));
    }
    // Reading the buffer directly does not set the stream's state, so the end is recorded here and
    // the next call stops at good().
    in_.setstate(std::ios::eofbit);
    return any;
}
