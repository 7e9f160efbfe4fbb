#pragma once
// The blocked scene, "CrashScene": a message and the button "LatestButton" that opens the
// app's page in its store ("links.store.<store>", "links.store.web" for any other store).
#include "app/scenes/SequinScene.h"

class CrashSceneInit;

class CrashScene {
public:
    static constexpr const char* kName = "CrashScene";
    static CrashSceneInit& Build(engine::World& world, SequinScene::LinkOpener openLink);
};
