#pragma once
// What a house advert shows: one design of the catalogue, by its preview and its name.
#include "engine/ui/Sprite.h"

#include <string>

struct HouseAdvertContent {
    std::string identifier;
    std::string name;
    engine::SpritePtr preview;
};
