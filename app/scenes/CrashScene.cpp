/*
 * Builds the update notice: store pages are read from the settings into a map, which moves into
 * CrashSceneInit together with the web page and the link opener, and the button calls back into
 * that component.
 */
#include "app/scenes/CrashScene.h"

#include "app/scenes/NoticePage.h"
#include "app/ui/misc/CrashSceneInit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"

CrashSceneInit& CrashScene::Build(engine::World& world, SequinScene::LinkOpener openLink) {
    const engine::Settings& settings = world.services().settings();
    std::map<std::string, std::string> pages;
    // The map is keyed by the bare store name, so "amazon" holds the value of
    // "links.store.amazon".
    for (const char* store : {"googleplay", "amazon", "apple"})
        pages[store] = settings.GetString(std::string("links.store.") + store);
    engine::GameObject& card = NoticePage::Build(world, "Update needed", "Blocked text");
    CrashSceneInit& crash =
        card.AddComponent<CrashSceneInit>(std::move(pages), settings.GetString("links.store.web"), std::move(openLink));
    NoticePage::AddButton(card, "LatestButton", "Get the latest version", 0, true).onClick.AddListener([&crash] {
        crash.getLatestClicked();
    });
    return crash;
}
