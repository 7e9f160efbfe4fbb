#pragma once
// Text form of the records' JSON: a compact writer whose floats are the shortest text that reads
// back to the same 32-bit value, and a reader that takes the first JSON value of a text and
// ignores what follows it (decrypted answers end with padding bytes).
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class JsonText {
public:
    // Every float of a record is held as a 32-bit value, so every non-integer number is
    // written as one.
    static std::string Write(const nlohmann::ordered_json& value);
    // None when the text holds no JSON value or its first value does not parse.
    static std::optional<nlohmann::ordered_json> ReadFirst(std::string_view text);

    static std::string FormatFloat(float value);
    // The number a record stores for a float: the value of its written text, so that any
    // writer of the number prints the short form.
    static double FloatToNumber(float value);
    // One past the end of the first JSON value (leading blanks skipped), or npos when the
    // text ends inside it. Brackets are matched loosely; the parser judges the rest.
    static std::size_t FirstValueEnd(std::string_view text);
};
