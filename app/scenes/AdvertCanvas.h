#pragma once
// The house adverts' own canvas over the interface: the banner strip along the bottom
// ("AdBanner") and the full-screen advert page ("HouseAdvert") above everything, both hidden
// until an advert shows. The service component sits on the canvas object ("AdvertCanvas").
#include "app/scenes/ShellTheme.h"

namespace engine {
class GameObject;
class Settings;
}  // namespace engine
class HouseAdverts;

class AdvertCanvas {
public:
    // Drawn after the interface and the picker canvas, and hit first.
    static constexpr int kSortingOrder = 5;

    static HouseAdverts& Build(engine::GameObject& viewRoot, const engine::Settings& settings, float bannerInches);

private:
    static void BuildBanner(engine::GameObject& canvas, HouseAdverts& service, float bannerInches,
                            const ShellTheme& theme);
    static void BuildPage(engine::GameObject& canvas, HouseAdverts& service, const engine::Settings& settings,
                          const ShellTheme& theme);
};
