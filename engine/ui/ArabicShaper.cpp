/*
 * Turns logical-order UTF-8 into display order with FriBidi. Shape cuts the text at newlines and,
 * for each line, decodes it to code points, shapes and reorders them in place, and encodes them
 * again. The direction asked for applies to each line separately, so with Auto two lines of one
 * text can run in different directions. HasRightToLeft uses only the decoding step and stops at
 * the first match.
 */
#include "engine/ui/ArabicShaper.h"

#include "engine/core/Log.h"

#include <fribidi.h>

#include <vector>

namespace engine {
namespace {

std::vector<FriBidiChar> ToCodePoints(std::string_view utf8) {
    // One code point takes at least one byte, so the byte count is room enough; resize then trims
    // to what was decoded.
    std::vector<FriBidiChar> out(utf8.size() + 1);
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                         static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    out.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return out;
}

std::string ToUtf8(const std::vector<FriBidiChar>& cps) {
    // UTF-8 needs at most four bytes per code point; the extra byte leaves room for a terminator.
    std::string out(cps.size() * 4 + 1, '\0');
    const FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, cps.data(),
                                                         static_cast<FriBidiStrIndex>(cps.size()), out.data());
    out.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return out;
}

FriBidiParType ParType(ArabicShaper::Direction d) {
    switch (d) {
        case ArabicShaper::Direction::RightToLeft: return FRIBIDI_PAR_RTL;
        case ArabicShaper::Direction::LeftToRight: return FRIBIDI_PAR_LTR;
        case ArabicShaper::Direction::Auto: break;
    }
    // Neutral base: the first strong letter of the line decides.
    return FRIBIDI_PAR_ON;
}

// Shapes and reorders one paragraph in place; false when FriBidi fails.
bool ShapeParagraph(std::vector<FriBidiChar>& str, FriBidiParType base) {
    const auto len = static_cast<FriBidiStrIndex>(str.size());
    if (len == 0) return true;
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // `base` is also an output: a neutral value comes back resolved, and the reordering below
    // relies on it. Zero means failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
        return false;
    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
    if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0) return false;
    // A ligature leaves a zero-width no-break space where its second letter was.
    std::erase(str, FriBidiChar{0xFEFF});
    return true;
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view utf8, Direction base) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', begin);
        const std::string_view line = utf8.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        std::vector<FriBidiChar> cps = ToCodePoints(line);
        if (!ShapeParagraph(cps, ParType(base))) {
            Log::Warning("ArabicShaper: FriBidi could not order a line; it is shown as written");
            // The original bytes are used, since `cps` may already be shaped when the reordering
            // fails.
            out.append(line);
        } else {
            out += ToUtf8(cps);
        }
        if (end == std::string_view::npos) break;
        out += '\n';
        // A trailing newline leads to one more pass over an empty line, so "a\n" keeps its
        // newline.
        begin = end + 1;
    }
    return out;
}

bool ArabicShaper::HasRightToLeft(std::string_view utf8) {
    const std::vector<FriBidiChar> cps = ToCodePoints(utf8);
    for (FriBidiChar c : cps) {
        const FriBidiCharType t = fribidi_get_bidi_type(c);
        if (FRIBIDI_IS_RTL(t) && FRIBIDI_IS_LETTER(t)) return true;
    }
    return false;
}

}  // namespace engine
