#pragma once
// The app's scenes by name, as World::LoadScene asks for them: the consent scene (where a run
// starts), "SequinScene" and "CrashScene". An unknown name builds nothing and says so.
#include "app/scenes/SequinScene.h"

#include <functional>
#include <string>

class AppScenes {
public:
    // Told of every scene built, so the program follows the main scene's root and models: an
    // empty SequinScene for the other scenes, whose objects hold none of them.
    using MainSceneBuilt = std::function<void(const SequinScene&)>;
    // Sets the world's scene builder.
    static void Install(engine::World& world, SequinScene::LinkOpener openLink, MainSceneBuilt onMainScene = nullptr);
    // The consent scene, built at once as a run starts.
    static void Start(engine::World& world, SequinScene::LinkOpener openLink);
};
