/*
 * Finds the end of an HTTP request's head and picks out the headers that decide how its body is
 * received. Scan looks for the blank line and passes each header line before it to TakeHeader,
 * which records the findings in the RequestHead. Until the blank line has arrived, Scan returns a
 * head in its default state, and ResumePoint tells where a later Scan of the grown buffer can
 * start searching.
 */
#include "server/net/RequestHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr std::string_view kEnd = "\r\n\r\n";

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Applies one header line; false when the request must be refused as malformed.
bool TakeHeader(std::string_view line, std::size_t offset, std::size_t lineLength, RequestHead& head,
                bool& hasLength) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return true;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameLetters(name, "Content-Length")) {
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        // from_chars stops at the first non-digit, so "12abc" fails the end check, while a sign or
        // an overflowing number fails outright.
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) return false;
        // Two lengths that disagree leave the body's end open to two readings.
        if (hasLength && length != head.contentLength) return false;
        head.contentLength = length;
        hasLength = true;
    } else if (SameLetters(name, "Transfer-Encoding")) {
        // Holds even when a Content-Length is present, though a malformed line further on still
        // overrides it.
        head.state = RequestHead::State::LengthRequired;
    } else if (SameLetters(name, "Expect") && SameLetters(value, "100-continue")) {
        head.expectsContinue = true;
        head.expectOffset = offset;
        head.expectLength = lineLength;
    }
    return true;
}

}  // namespace

std::size_t RequestHead::ResumePoint(std::string_view bytes) {
    // The last three bytes may begin a terminator that is still incomplete, so after 100 bytes the
    // search resumes at 97.
    return bytes.size() < kEnd.size() ? 0 : bytes.size() - (kEnd.size() - 1);
}

RequestHead RequestHead::Scan(std::string_view bytes, std::size_t searchFrom) {
    RequestHead head;
    const auto end = bytes.find(kEnd, searchFrom);
    if (end == std::string_view::npos) return head;
    head.headLength = end + kEnd.size();
    // Set before the headers are read, so that TakeHeader can replace it.
    head.state = State::Complete;
    bool hasLength = false;
    // The request line comes first; each header line ends in CR LF.
    std::size_t lineStart = bytes.find("\r\n") + 2;
    // The last header's CR LF is the first half of the terminator, so lines stop at end + 2. For
    // "GET / HTTP/1.1" without headers, end is 14 and lineStart 16, and the loop is skipped.
    while (lineStart < end + 2) {
        const std::size_t lineEnd = bytes.find("\r\n", lineStart);
        const std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
        if (!TakeHeader(line, lineStart, lineEnd + 2 - lineStart, head, hasLength)) {
            head.state = State::Malformed;
            return head;
        }
        lineStart = lineEnd + 2;
    }
    return head;
}
