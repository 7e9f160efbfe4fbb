#pragma once
// The preview pictures a world's design buttons did not find, so that each is reported once
// however many buttons (rows, featured strip, category page visits) show that design.
#include "engine/core/WorldExtension.h"

#include <set>
#include <string>

namespace engine {
class World;
}

class MissingPreviews : public engine::WorldExtension {
public:
    // Warns about `picture` (of design `identifier`) the first time it is missed in `world`.
    static void Report(engine::World& world, const std::string& picture, const std::string& identifier);

private:
    std::set<std::string> reported_;
};
