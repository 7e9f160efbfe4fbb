/*
 * Builds scenes on request by name, through a builder that Install places in the world.
 */
#include "app/scenes/AppScenes.h"

#include "app/scenes/ConsentScene.h"
#include "app/scenes/CrashScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// The lambda keeps its own copies of both callbacks, as it outlives this call. The callback runs
// after an unknown name too, with an empty SequinScene.
void AppScenes::Install(engine::World& world, SequinScene::LinkOpener openLink, MainSceneBuilt onMainScene) {
    world.SetSceneBuilder([openLink = std::move(openLink), onMainScene = std::move(onMainScene)](
                              engine::World& w, const std::string& name) {
        SequinScene main;
        if (name == ConsentScene::kName) ConsentScene::Build(w, openLink);
        else if (name == "SequinScene") main = SequinScene::Build(w, openLink);
        else if (name == CrashScene::kName) CrashScene::Build(w, openLink);
        else engine::Log::Warningf("No scene \"{}\"", name);
        if (onMainScene) onMainScene(main);
    });
}

// Builds directly, not through the installed builder, so onMainScene isn't told of this first
// scene.
void AppScenes::Start(engine::World& world, SequinScene::LinkOpener openLink) {
    ConsentScene::Build(world, std::move(openLink));
}
