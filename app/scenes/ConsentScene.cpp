/*
 * Builds the consent page as one notice card: the GDPRCompliance component goes on first, then two
 * buttons whose clicks call straight into it.
 */
#include "app/scenes/ConsentScene.h"

#include "app/scenes/NoticePage.h"
#include "app/ui/misc/GDPRCompliance.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"

GDPRCompliance& ConsentScene::Build(engine::World& world, SequinScene::LinkOpener openLink) {
    engine::GameObject& card = NoticePage::Build(world, "Before you start", "Consent text");
    // The buttons' listeners keep this reference, so the component has to stay on the card for as
    // long as the buttons can be clicked.
    GDPRCompliance& consent = card.AddComponent<GDPRCompliance>(
        world.services().settings().GetString("links.termsOfService"), std::move(openLink));
    NoticePage::AddButton(card, "AcceptButton", "Accept", 0, true).onClick.AddListener([&consent] {
        consent.acceptClicked();
    });
    NoticePage::AddButton(card, "TermsButton", "Terms of Service", 1, false).onClick.AddListener([&consent] {
        consent.termsAndServiceClicked();
    });
    return consent;
}
