#pragma once
// Sprites by resource name ("UI/Coin", "Sprites/Home_Selected"): the ones registered by code
// first, then pictures loaded from the assets and kept. A name that nothing provides answers
// nullptr with a debug trace, so the widget keeps the picture it had.
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SpriteLibrary {
public:
    using Loader = std::function<std::optional<Texture>(std::string_view name)>;

    static SpritePtr Get(std::string_view name);
    static void Register(const std::string& name, SpritePtr sprite);
    // How pictures are read from the assets; by default the PNG resource of that name.
    static void SetLoader(Loader loader);
    // Forgets every sprite (tests, and a change of the assets folder).
    static void Clear();
};

}  // namespace engine
