/*
 * Writes JSON values as compact text with floats at 32-bit precision, and reads the first value of
 * a longer text. Writing recurses through the value, sending strings to AppendString and floats to
 * FormatFloat. Reading finds the value's end by a light scan of quotes and brackets, then hands
 * only the text up to there to JsonReader, which checks the syntax.
 */
#include "app/records/JsonText.h"

#include "app/records/JsonReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using nlohmann::ordered_json;

void AppendString(std::string& out, const std::string& s) {
    // Invalid UTF-8 (a name typed on a device, a damaged store) must not stop the writer.
    out += ordered_json(s).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Guards the narrowing cast in Append: 1e39 is finite but exceeds the largest float, so it is
// dumped as a double.
bool FitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

void Append(std::string& out, const ordered_json& v) {
    switch (v.type()) {
    case ordered_json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ',';
            first = false;
            AppendString(out, it.key());
            out += ':';
            Append(out, it.value());
        }
        out += '}';
        break;
    }
    case ordered_json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ',';
            first = false;
            Append(out, item);
        }
        out += ']';
        break;
    }
    case ordered_json::value_t::string:
        AppendString(out, v.get_ref<const std::string&>());
        break;
    case ordered_json::value_t::number_float: {
        const double d = v.get<double>();
        out += FitsFloat(d) ? JsonText::FormatFloat(static_cast<float>(d)) : v.dump();
        break;
    }
    default:
        out += v.dump();
        break;
    }
}

bool IsScalarChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '+' || c == '.';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One past the closing quote of the string that opens at `quote`, or npos.
std::size_t StringEnd(std::string_view text, std::size_t quote) {
    for (std::size_t k = quote + 1; k < text.size(); ++k) {
        // The character after a backslash is skipped, so an escaped quote does not end the string;
        // a backslash at the very end runs into npos.
        if (text[k] == '\\') ++k;
        else if (text[k] == '"') return k + 1;
    }
    return std::string_view::npos;
}

// Both bracket kinds share one depth: in {"a":[1]}xx it goes 1, 2, 1, 0 and the result is 9. A
// mismatched {] also ends, at 2, and is left for the parser to refuse.
std::size_t StructureEnd(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = StringEnd(text, i);
            if (end == std::string_view::npos) return end;
            // The loop's own step then lands just past the closing quote, so brackets inside
            // strings are not counted.
            i = end - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string JsonText::Write(const ordered_json& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::optional<ordered_json> JsonText::ReadFirst(std::string_view text) {
    const std::size_t end = FirstValueEnd(text);
    if (end == std::string_view::npos) return std::nullopt;
    return JsonReader::Parse(text.substr(0, end));
}

std::string JsonText::FormatFloat(float value) {
    if (!std::isfinite(value)) return "null";
    char buf[64];
    const auto shortest = std::to_chars(buf, buf + sizeof buf, value);
    double back = 0.0;
    std::from_chars(buf, shortest.ptr, back);
    // Readers go through a 64-bit number; for a few values that double rounding misses the
    // float, and the exact value is written instead.
    if (static_cast<float>(back) == value) return std::string(buf, shortest.ptr);
    // Widening a float is exact, so this longer text narrows back to the same float.
    const auto exact = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
    return std::string(buf, exact.ptr);
}

// 0.1f becomes the double 0.1 rather than 0.10000000149011612, which a plain cast would give.
double JsonText::FloatToNumber(float value) {
    // FormatFloat would answer "null" here, which from_chars cannot read, and the result would be
    // 0.
    if (!std::isfinite(value)) return static_cast<double>(value);
    const std::string text = FormatFloat(value);
    double number = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::size_t JsonText::FirstValueEnd(std::string_view text) {
    std::size_t i = 0;
    // Skips a UTF-8 byte order mark. The returned end still counts from the start of the text, so
    // ReadFirst can cut from 0.
    if (text.starts_with("\xEF\xBB\xBF")) i = 3;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return std::string_view::npos;
    const char c = text[i];
    if (c == '"') return StringEnd(text, i);
    if (c == '{' || c == '[') return StructureEnd(text, i);
    std::size_t j = i;
    while (j < text.size() && IsScalarChar(text[j])) ++j;
    // For "12 rest" the end is 2. A stray character such as } counts as a value of length one, so
    // the parser sees it and refuses it.
    return j == i ? i + 1 : j;
}
