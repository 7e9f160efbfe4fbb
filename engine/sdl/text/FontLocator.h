#pragma once
// Finds font files by fontconfig name ("DejaVu Sans", "DejaVu Sans:bold"). A name whose family
// is not installed is not found (fontconfig would quietly substitute another family).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FontLocator {
public:
    static std::optional<std::string> Find(std::string_view name);
};

}  // namespace engine
