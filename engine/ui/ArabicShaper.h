#pragma once
// The Arabic shaping step: logical-order text in, display-order text out, with Arabic letters
// in their joined presentation forms (initial, medial, final, isolated; lam-alef ligatures).
// Each line is one bidi paragraph whose direction comes from its first strong letter; runs of
// Latin letters and digits keep their own left-to-right order inside right-to-left lines.
// The result is drawn left to right as it stands.
#include <string>
#include <string_view>

namespace engine {

class ArabicShaper {
public:
    enum class Direction { Auto, RightToLeft, LeftToRight };

    static std::string Shape(std::string_view utf8, Direction base = Direction::Auto);
    // Whether the text holds any letter written right to left (Arabic, Hebrew, …).
    static bool HasRightToLeft(std::string_view utf8);
};

}  // namespace engine
