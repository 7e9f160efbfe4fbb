/*
 * Takes raw bytes to a JSON command and makes error texts fit to print. Parse checks the size
 * first, the depth while the library reads, and the shape of the result last. SafeText walks a
 * text sequence by sequence and escapes what SequenceLength rejects.
 */
#include "app/drive/DriveLineParser.h"

#include "app/drive/DriveError.h"

#include <fmt/core.h>

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t SequenceLength(std::string_view s) {
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off by the end of the text gives 0 before its
    // second byte is read.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

nlohmann::ordered_json DriveLineParser::Parse(std::string_view line) {
    if (line.size() > kMaxLineBytes)
        throw DriveError(fmt::format("the line is longer than {} bytes", kMaxLineBytes));
    // The callback sees each container as it opens, before anything inside it is read.
    const auto limitDepth = [](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        const bool opens = event == nlohmann::ordered_json::parse_event_t::object_start ||
                           event == nlohmann::ordered_json::parse_event_t::array_start;
        // The outermost container opens at depth 0, so 32 levels pass and the 33rd, at depth 32,
        // is refused. DriveError is not one of the library's exceptions, so it passes the handler
        // below unchanged.
        if (opens && depth >= kMaxDepth) throw DriveError(fmt::format("values nest deeper than {} levels", kMaxDepth));
        return true;
    };
    nlohmann::ordered_json command;
    try {
        command = nlohmann::ordered_json::parse(line, limitDepth);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw DriveError(SafeText(std::string("malformed command: ") + e.what()));
    }
    if (!command.is_object()) throw DriveError("a command is a JSON object");
    return command;
}

std::string DriveLineParser::SafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = SequenceLength(text);
        if (n == 0) {
            // Only one byte is consumed, so what follows a bad lead is judged afresh: the bytes E2
            // 41 become \xE2 and then A.
            out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}
