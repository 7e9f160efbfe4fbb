#pragma once
// Splits a line of text between a font and its fallback: each code point goes to the font when
// it has a glyph for it, else to the fallback, and neighbours that go to the same font form one
// run. A font without the isolated presentation form of an Arabic letter (modern fonts leave
// those to their own shaping) draws the letter's nominal glyph instead, which is that form.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontRuns {
public:
    struct Run {
        bool fallback = false;
        std::string text;
    };

    // `provided(cp)`: whether the font has a glyph for code point cp. Runs are written into `out`
    // (its strings keep their capacity from call to call); returns how many were written.
    template <class Provided>
    static std::size_t Split(std::string_view utf8, Provided&& provided, std::vector<Run>& out);

    // The letter whose nominal glyph is the isolated form `cp`, or 0 when cp is not one.
    static char32_t LetterOfIsolatedForm(char32_t cp);
    // The code point at `i` (advancing i past it); invalid bytes read as U+FFFD.
    static char32_t Decode(std::string_view utf8, std::size_t& i);
    static void Append(std::string& out, char32_t cp);
};

template <class Provided>
std::size_t FontRuns::Split(std::string_view utf8, Provided&& provided, std::vector<Run>& out) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = Decode(utf8, i);
        char32_t substitute = 0;
        bool fallback = false;
        if (!provided(cp)) {
            const char32_t letter = LetterOfIsolatedForm(cp);
            if (letter && provided(letter)) substitute = letter;
            else fallback = true;
        }
        if (count == 0 || out[count - 1].fallback != fallback) {
            if (out.size() == count) out.emplace_back();
            out[count].fallback = fallback;
            out[count].text.clear();
            ++count;
        }
        std::string& text = out[count - 1].text;
        if (substitute) Append(text, substitute);
        else text.append(utf8.substr(start, i - start));
    }
    return count;
}

}  // namespace engine
