/*
 * Supplies the UTF-8 and Arabic helpers that the Split template builds on. Split decodes one code
 * point at a time, looks up the plain letter when the font lacks an isolated form, and appends
 * that letter re-encoded; other text is copied byte for byte. The functions keep no state between
 * calls.
 */
#include "engine/sdl/text/FontRuns.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {
namespace {

// Arabic Presentation Forms-B: the isolated form of each letter and the letter.
constexpr std::pair<char32_t, char32_t> kIsolatedForms[] = {
    {0xFE80, 0x0621}, {0xFE81, 0x0622}, {0xFE83, 0x0623}, {0xFE85, 0x0624}, {0xFE87, 0x0625}, {0xFE89, 0x0626},
    {0xFE8D, 0x0627}, {0xFE8F, 0x0628}, {0xFE93, 0x0629}, {0xFE95, 0x062A}, {0xFE99, 0x062B}, {0xFE9D, 0x062C},
    {0xFEA1, 0x062D}, {0xFEA5, 0x062E}, {0xFEA9, 0x062F}, {0xFEAB, 0x0630}, {0xFEAD, 0x0631}, {0xFEAF, 0x0632},
    {0xFEB1, 0x0633}, {0xFEB5, 0x0634}, {0xFEB9, 0x0635}, {0xFEBD, 0x0636}, {0xFEC1, 0x0637}, {0xFEC5, 0x0638},
    {0xFEC9, 0x0639}, {0xFECD, 0x063A}, {0xFED1, 0x0641}, {0xFED5, 0x0642}, {0xFED9, 0x0643}, {0xFEDD, 0x0644},
    {0xFEE1, 0x0645}, {0xFEE5, 0x0646}, {0xFEE9, 0x0647}, {0xFEED, 0x0648}, {0xFEEF, 0x0649}, {0xFEF1, 0x064A},
};

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

char32_t FontRuns::LetterOfIsolatedForm(char32_t cp) {
    // The binary search relies on the table being sorted by presentation form. 0xFE8F finds
    // 0x0628, while 0xFE90 lands on the 0xFE93 entry, fails the equality test and gives 0.
    const auto* end = std::end(kIsolatedForms);
    const auto* it = std::lower_bound(std::begin(kIsolatedForms), end, cp,
                                      [](const auto& entry, char32_t value) { return entry.first < value; });
    return it != end && it->first == cp ? it->second : 0;
}

// The caller must pass an i inside the text. At least one byte is consumed whatever it holds, so a
// loop over i ends.
char32_t FontRuns::Decode(std::string_view utf8, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07;
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is left unread and starts the next code point. For the
        // bytes C3 85 the loop gives (3 << 6) | 5 = 0xC5.
        if (i >= utf8.size() || !Continuation(static_cast<unsigned char>(utf8[i]))) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    }
    return cp;
}

// U+0628 takes the two-byte branch: its upper bits 0x18 and lower six bits 0x28 become D8 A8.
void FontRuns::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
